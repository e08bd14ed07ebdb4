/*
 * Turns the argument list into Options: a flag is looked up in kRows, its value is read as the
 * row's kind demands, and the row's apply stores it. The usage text and the error messages are
 * built from the same rows, so a new option normally needs only a new row. Reading stops at the
 * first bad argument. Conflicts and the default for ads are settled after the loop, since they
 * depend on flags that may stand anywhere on the line.
 */
#include "platform/desktop/CommandLine.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <span>

namespace shaadi::desktop {
namespace {

// What follows a flag on the command line.
enum class ValueKind {
    None,   // a switch
    Whole,  // a whole number within the row's range
    Text,   // any text, an empty one included
    File,   // a file that must be named
    Window, // WIDTHxHEIGHT, each side within the row's range
    Choice, // one of the row's names
};

// A value as the parser has read and checked it.
struct Value {
    // Holds the raw argument whatever the kind; the members below are filled only for the kind
    // that uses them.
    std::string text;
    uint64_t number = 0;
    uint64_t width = 0, height = 0;
    size_t choice = 0;
};

// One option: its flag, its value and the help the usage text shows. The
// parser and the usage text both read these rows, so a range or a list of
// names is written once.
struct OptionRow {
    const char* flag;
    // Rows for plain switches leave this out and so take no value.
    ValueKind kind = ValueKind::None;
    // Left empty for a Choice, whose names are joined by valueNameOf instead.
    const char* valueName = ""; // as the usage text names the value: N, FILE
    // Whole and Window: the range; Whole also: what the number is, in words.
    uint64_t low = 0, high = 0;
    // In an error message a Whole row adds its range to this, while a Window row shows it alone.
    const char* what = "";
    // Only a view: the names have to live as long as the rows, as the constexpr arrays below do.
    std::span<const char* const> choices{}; // Choice: the names, in the order of the help
    // Lines of help; "{range}" stands for the range in words ("0 to 9").
    const char* help = "";
    // Called only after the value has passed its check, so it converts without testing again.
    // Being a plain function pointer, it takes lambdas without captures only.
    void (*apply)(Options&, const Value&) = nullptr;
    const char* alias = nullptr; // another spelling, left out of the usage text
};

// The position of a name is the position of its mode in kAdsModes, so the two lists have to be
// reordered together.
constexpr std::array kAdsNames{"family", "simulated", "instant", "off"};
constexpr std::array kAdsModes{AdsMode::Family, AdsMode::Simulated, AdsMode::Instant, AdsMode::Off};
// Catches a name or mode added to one list only; it cannot notice a different order.
static_assert(kAdsNames.size() == kAdsModes.size());

constexpr std::array kLanguageNames{"en", "hi"};

// The order here is the order of the usage text. The upper limits also protect the casts in apply:
// --seed ends at 4294967295, the largest uint32_t, and --frames at 2147483647, which fits even a
// 32-bit long. A wider range needs a wider option field. Designated initializers have to follow
// the order in which OptionRow declares its members.
const std::array kRows{
    OptionRow{.flag = "--headless",
              .help = "no window; an offscreen renderer serves canvases and\n"
                      "screenshots (whole frames only when one is taken, or\n"
                      "every frame with --draw)",
              .apply = [](Options& o, const Value&) { o.headless = true; }},
    OptionRow{.flag = "--draw",
              .help = "with --headless: draw every frame (for measuring)",
              .apply = [](Options& o, const Value&) { o.draw = true; }},
    OptionRow{.flag = "--paced",
              .help = "with --script: play it in a real window, 60 frames a\n"
                      "second, each a 1/60 s step (for measuring a screen\n"
                      "as the player's window shows it)",
              .apply = [](Options& o, const Value&) { o.paced = true; }},
    OptionRow{
        .flag = "--seed",
        .kind = ValueKind::Whole,
        .valueName = "N",
        .low = 0,
        .high = 4294967295,
        .what = "a whole number",
        .help = "seed of the game's random source",
        .apply = [](Options& o, const Value& v) { o.seed = static_cast<uint32_t>(v.number); }},
    OptionRow{.flag = "--script",
              .kind = ValueKind::File,
              .valueName = "FILE",
              .help = "play the commands of FILE, then exit (0; 3 when an\n"
                      "expect failed; 2 on a bad script line, found before\n"
                      "any line runs; 1 when a dump or screenshot could\n"
                      "not be written)",
              .apply = [](Options& o, const Value& v) { o.script = v.text; }},
    OptionRow{.flag = "--frames",
              .kind = ValueKind::Whole,
              .valueName = "N",
              .low = 0,
              .high = 2147483647,
              .what = "a whole number",
              .help = "stop after N frames ({range})",
              .apply = [](Options& o, const Value& v) { o.frames = static_cast<long>(v.number); }},
    OptionRow{.flag = "--settings",
              .kind = ValueKind::Text,
              .valueName = "FILE",
              .help = "the settings file (default: the user's data folder)",
              .apply = [](Options& o, const Value& v) { o.settings = v.text; }},
    OptionRow{.flag = "--lookbook",
              .kind = ValueKind::Text,
              .valueName = "DIR",
              .help = "the folder of kept looks (default: beside the settings\n"
                      "file; a fresh temporary one for --monkey, and for\n"
                      "--script without --settings)",
              .apply = [](Options& o, const Value& v) { o.lookbook = v.text; }},
    OptionRow{.flag = "--assets",
              .kind = ValueKind::Text,
              .valueName = "DIR",
              .help = "where images, sounds and particle files are found",
              .apply = [](Options& o, const Value& v) { o.assets = v.text; }},
    OptionRow{.flag = "--window",
              .kind = ValueKind::Window,
              .valueName = "WxH",
              .low = 1,
              .high = 16384,
              .what = "WIDTHxHEIGHT in pixels, such as 540x960",
              .help = "window (or offscreen) size in pixels, default 540x960",
              .apply =
                  [](Options& o, const Value& v) {
                      // The row's limit of 16384 keeps both sides well within an int.
                      o.windowWidth = static_cast<int>(v.width);
                      o.windowHeight = static_cast<int>(v.height);
                  }},
    OptionRow{.flag = "--ads",
              .kind = ValueKind::Choice,
              .choices = kAdsNames,
              .help = "who answers the game's ad calls: family (no ads, a video\n"
                      "counts as watched, a grown-up is asked before a link\n"
                      "opens; the default in the window), simulated (pretend\n"
                      "ads; the default of --script, --record, --monkey and\n"
                      "--headless), instant (ads end at once), off (no ads)",
              .apply = [](Options& o, const Value& v) { o.ads = kAdsModes[v.choice]; }},
    OptionRow{.flag = "--lang",
              .kind = ValueKind::Choice,
              .choices = kLanguageNames,
              .help = "the language of the game's words: en (English), hi\n"
                      "(Hindi); stored, so later launches keep it (by default\n"
                      "the stored choice, else the system's LANG in the window)",
              .apply = [](Options& o, const Value& v) { o.language = kLanguageNames[v.choice]; }},
    OptionRow{.flag = "--stats",
              .kind = ValueKind::Text,
              .valueName = "FILE",
              .help = "on exit, write frame-time figures as JSON",
              .apply = [](Options& o, const Value& v) { o.stats = v.text; }},
    OptionRow{.flag = "--monkey",
              .kind = ValueKind::Whole,
              .valueName = "N",
              .low = 1,
              .high = 1000000000,
              .what = "a number of events",
              .help = "random play of N events ({range}) over every\n"
                      "screen, headless, checking the game after each; the\n"
                      "same --seed plays the same run (0; 3 when a check\n"
                      "failed, with the events before it); with a fresh\n"
                      "settings file unless --settings names one, its\n"
                      "photos in a temporary folder of its own",
              .apply = [](Options& o, const Value& v) { o.monkey = v.number; }},
    OptionRow{.flag = "--record",
              .kind = ValueKind::File,
              .valueName = "FILE",
              .help = "write the session in the window as a QA script that\n"
                      "--script replays to the same state (with the seed,\n"
                      "window and settings its first lines name); every\n"
                      "frame steps the game 1/60 s, as in the replay",
              .apply = [](Options& o, const Value& v) { o.record = v.text; }},
    OptionRow{.flag = "--no-hints",
              .help = "no idle hints (runs with --script have none)",
              .apply = [](Options& o, const Value&) { o.noHints = true; }},
    OptionRow{.flag = "--hints",
              .help = "idle hints also with --script, as in play (the\n"
                      "setting hints=false still turns them off)",
              .apply = [](Options& o, const Value&) { o.hints = true; }},
    OptionRow{.flag = "--help",
              .help = "this text",
              .apply = [](Options& o, const Value&) { o.help = true; },
              .alias = "-h"},
    OptionRow{.flag = "--version",
              .help = "the game's version",
              .apply = [](Options& o, const Value&) { o.version = true; }},
};

constexpr const char* kUsageFooter =
    "In the window: F11 full screen, F12 a photo of the game into the pictures\n"
    "folder, Escape the back key. In a script, `shot` takes the same photo.\n";

// Where the help column starts in the usage text.
constexpr size_t kHelpColumn = 24;

// Accepts the text only when all of it is a number. With the unsigned type used here, "-1", "+5",
// "1.5" and an empty text are refused, and a number too large for the type fails instead of
// wrapping round.
template <typename T> bool parseWhole(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseInRange(const std::string& s, const OptionRow& row, uint64_t& out) {
    // out may already hold the number when the range test fails, so it counts only if the result
    // is true.
    return parseWhole(s, out) && out >= row.low && out <= row.high;
}

bool parseWindow(const std::string& s, const OptionRow& row, Value& out) {
    // Splits at the first x: 540x960 gives 540 and 960. In 540x960x2 the second part is 960x2,
    // which parseInRange refuses, and a missing side fails as an empty number.
    const auto x = s.find('x');
    return x != std::string::npos && parseInRange(s.substr(0, x), row, out.width) &&
           parseInRange(s.substr(x + 1), row, out.height);
}

// "a, b or c"
std::string inWords(std::span<const char* const> names) {
    std::string words;
    for (size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first, and the last one gets "or": family,
        // simulated, instant or off. Two names give en or hi, without a comma.
        if (i > 0)
            words += i + 1 == names.size() ? " or " : ", ";
        words += names[i];
    }
    return words;
}

std::string rangeInWords(const OptionRow& row) {
    return std::to_string(row.low) + " to " + std::to_string(row.high);
}

// What the flag takes, as its error message says it.
std::string takes(const OptionRow& row) {
    // For --monkey this gives "a number of events from 1 to 1000000000". readValue asks only when
    // a value was refused, which Text never is and File reports by itself, so the default case
    // serves Window.
    switch (row.kind) {
    case ValueKind::Whole:
        return std::string(row.what) + " from " + rangeInWords(row);
    case ValueKind::Choice:
        return inWords(row.choices);
    default:
        return row.what;
    }
}

// Choice names are joined with bars, as in en|hi; a switch gives an empty name, which usageRow
// leaves out.
std::string valueNameOf(const OptionRow& row) {
    if (row.kind != ValueKind::Choice)
        return row.valueName;
    std::string names;
    for (const char* name : row.choices) {
        if (!names.empty())
            names += '|';
        names += name;
    }
    return names;
}

std::string helpOf(const OptionRow& row) {
    std::string help = row.help;
    // Replaces the first {range} only; 7 is the length of that marker. The help of --frames then
    // ends in (0 to 2147483647).
    if (const auto at = help.find("{range}"); at != std::string::npos)
        help.replace(at, 7, rangeInWords(row));
    return help;
}

// Lays out one option in two columns. "  --seed N" has 10 characters, so 14 spaces bring its help
// to column 24. The label of --ads lists four names and is too long, so its help begins on the
// next line. At least two spaces always part a label from help on the same line.
std::string usageRow(const OptionRow& row) {
    std::string label = "  " + std::string(row.flag);
    if (const std::string value = valueNameOf(row); !value.empty())
        label += " " + value;
    const std::string help = helpOf(row);
    if (help.empty())
        return label + "\n";
    // A label that reaches the help column puts its help on the next line.
    std::string text = label.size() + 2 <= kHelpColumn
                           ? label + std::string(kHelpColumn - label.size(), ' ')
                           : label + "\n" + std::string(kHelpColumn, ' ');
    // Help of several lines is indented after each line break, so the rows need no padding of
    // their own.
    for (char c : help) {
        text += c;
        if (c == '\n')
            text += std::string(kHelpColumn, ' ');
    }
    return text + "\n";
}

// Matches the whole argument, so --seed=5 is not found. The pointer leads into kRows and stays
// valid for the rest of the program. An alias is compared only when there is one, because a string
// must not be compared with a null pointer.
const OptionRow* rowFor(const std::string& arg) {
    for (const OptionRow& row : kRows)
        if (arg == row.flag || (row.alias && arg == row.alias))
            return &row;
    return nullptr;
}

// Reads and checks the value of `row` from `raw`; the error message, or "".
std::string readValue(const OptionRow& row, const std::string& raw, Value& value) {
    value.text = raw;
    bool ok = true;
    switch (row.kind) {
    case ValueKind::None:
    case ValueKind::Text:
        break;
    case ValueKind::File:
        // An empty name would be the working folder.
        if (raw.empty())
            return std::string(row.flag) + " needs a file, not an empty name";
        break;
    case ValueKind::Whole:
        ok = parseInRange(raw, row, value.number);
        break;
    case ValueKind::Window:
        ok = parseWindow(raw, row, value);
        break;
    case ValueKind::Choice:
        // The number of names, one past the last index, stands for "not found" until a name
        // matches. Without that start, an unknown name would pass as choice 0.
        value.choice = row.choices.size();
        for (size_t i = 0; i < row.choices.size(); ++i)
            if (raw == row.choices[i])
                value.choice = i;
        ok = value.choice < row.choices.size();
        break;
    }
    // A refused value gives, for example, "--frames takes a whole number from 0 to 2147483647, not
    // '-5'".
    return ok ? "" : std::string(row.flag) + " takes " + takes(row) + ", not '" + raw + "'";
}

// Options that cannot go together; the message, or "".
std::string conflicts(const Options& o) {
    // The tests run in order and the first that applies gives the message, so a line with several
    // conflicts reports one at a time.
    if (o.hints && o.noHints)
        return "--hints and --no-hints say opposite things: give one of them";
    // An empty script means that the flag was not given, which holds because a File value cannot
    // be empty. The range of --monkey starts at 1, so a given count is never 0.
    if (o.monkey && (!o.script.empty() || o.frames))
        return "--monkey plays by itself: it goes with neither --script nor --frames";
    if (!o.record.empty() && (o.headless || !o.script.empty() || o.monkey))
        return "--record records a player in the window: it goes with neither --headless, "
               "--script nor --monkey";
    if (o.paced && (o.script.empty() || o.headless))
        return "--paced plays a script in a window: it goes with --script and not --headless";
    return "";
}

// A player in the window, as opposed to a QA run: every script, recording,
// random play and headless run keeps the pretend ads it was written with.
bool playsForAPlayer(const Options& o) {
    // A frame limit counts as a QA run as well.
    return !o.headless && o.script.empty() && !o.monkey && o.record.empty() && !o.frames;
}

} // namespace

std::string usage() {
    std::string text = "usage: shaadi [options]\n";
    for (const OptionRow& row : kRows)
        text += usageRow(row);
    return text + kUsageFooter;
}

// Expects the arguments without the program's name, which would be refused as unknown. On an error
// the options may be filled only in part, so the caller has to look at the error first.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = rowFor(a);
        if (!row) {
            // Reading does not stop at --help, so an unknown argument after it still ends in this
            // error.
            r.error = "unknown argument '" + a + "' (see --help)";
            return r;
        }
        Value value;
        if (row->kind != ValueKind::None) {
            // A following word that starts with two dashes counts as a missing value: --script
            // --headless reports that --script needs one instead of taking --headless as the file.
            // A single dash passes, so -5 reaches the range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return r;
            }
            // The increment steps over the value, so the loop goes on with the next flag; the test
            // above has made sure that the value exists.
            r.error = readValue(*row, args[++i], value);
            if (!r.ok())
                return r;
        }
        // Runs once per occurrence, so the last value wins: --seed 1 --seed 2 leaves 2.
        row->apply(r.options, value);
    }
    // Has to wait until the loop is done, so that the order of the flags makes no difference.
    r.error = conflicts(r.options);
    // Fills in ads only when --ads was not given, so --headless --ads family keeps Family, while
    // --headless alone gets Simulated.
    if (!r.options.ads)
        r.options.ads = playsForAPlayer(r.options) ? AdsMode::Family : AdsMode::Simulated;
    return r;
}

} // namespace shaadi::desktop
