/*
 * Reads a script whole, checks its lines, and only then plays them on the harness. run() makes
 * ScriptLine records through split() and check(); execute() relies on that check, indexing
 * arguments and converting numbers without testing them again. A new built-in command therefore
 * needs a row in the commands() table, a rule in check() where its words are limited, and a branch
 * in execute(). Names outside the table go to the Registry. A failed expectation is logged and the
 * play goes on, while a failed write ends it.
 */
#include "qa/Script.h"

#include "core/Log.h"
#include "qa/Dump.h"
#include "qa/Harness.h"
#include "qa/Registry.h"
#include "runtime/Director.h"
#include "services/Settings.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace stage::qa {
namespace {

using nlohmann::json;

// The whole text has to be the number: "12px" and an empty string fail. from_chars ignores the
// locale, so the decimal point is a dot everywhere. It also accepts inf and nan, which is why the
// ranges are tested apart.
bool toNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool isNumber(const std::string& s) {
    double v;
    return toNumber(s, v);
}

// Expected values are written the way JSON writes them: true, 3, 0.89, "x".
bool matches(const json& actual, const std::string& expected) {
    double want;
    // The tolerance takes in values kept as floats: 0.89 as a float widens to about 0.88999999 and
    // still matches 0.89. A number expected of a string value falls through to the comparison of
    // texts.
    if (toNumber(expected, want) && actual.is_number())
        return std::fabs(actual.get<double>() - want) <= 1e-4;
    // These two words stand for booleans alone: a string value holding "true" does not match.
    if (expected == "true" || expected == "false")
        return actual.is_boolean() && actual.get<bool>() == (expected == "true");
    if (actual.is_string())
        return actual.get<std::string>() == expected;
    // What is left is compared with its compact JSON text, such as null or [1,2].
    return actual.dump() == expected;
}

// Both bounds are inclusive: drag, with 4 and 5, may leave out its step count.
struct Arity {
    size_t min, max;
    bool numeric; // every argument is a number
};

// A name in this table wins over a command the game registers under the same name, both in check()
// and in execute().
const std::map<std::string, Arity>& commands() {
    static const std::map<std::string, Arity> table = {
        {"wait", {1, 1, true}},
        {"tap", {2, 2, true}},
        {"down", {2, 2, true}},
        {"move", {2, 2, true}},
        {"up", {2, 2, true}},
        {"drag", {4, 5, true}},
        {"tap-image", {1, 2, false}},
        {"press-image", {1, 2, false}},
        {"key", {1, 1, false}},
        {"key-down", {1, 1, false}},
        {"key-up", {1, 1, false}},
        {"cancel", {0, 0, false}},
        {"type", {1, 1, false}},
        {"type-key", {1, 1, false}},
        {"background", {0, 0, false}},
        {"foreground", {0, 0, false}},
        {"screenshot", {1, 1, false}},
        {"dump", {1, 1, false}},
        {"quit", {0, 0, false}},
        {"expect-scene", {1, 1, false}},
        {"expect-image", {1, 1, false}},
        {"expect-no-image", {1, 1, false}},
        {"expect-state", {2, 2, false}},
        {"expect-setting", {2, 2, false}},
    };
    return table;
}

// Text that is no number would quietly become 0 here; check() has refused it before this is
// called.
float num(const std::string& s) {
    double v = 0;
    toNumber(s, v);
    return static_cast<float>(v);
}

// A point's coordinate: kept in double until it is a view coordinate (see
// Harness::viewOf).
double precise(const std::string& s) {
    double v = 0;
    toNumber(s, v);
    return v;
}

// What a script may ask for: beyond these a number is a typing mistake, and
// some (a wait of inf or nan) would be undefined on the way to frames.
constexpr double kLongestWait = 86400; // a day
constexpr double kFarthestPoint = 1000000;
// This count and the next go through a float in num() before they become an int. Whole numbers of
// this size pass exactly, as a float holds them all up to 16777216.
constexpr double kMostSteps = 10000;
constexpr double kMostImages = 10000;

bool isIn(const std::string& s, double low, double high) {
    double v = 0;
    return toNumber(s, v) && v >= low && v <= high; // false for nan
}

bool isWholeIn(const std::string& s, double low, double high) {
    double v = 0;
    return isIn(s, low, high) && toNumber(s, v) && v == std::floor(v);
}

// The editing keys by the names scripts give them.
std::optional<EditKey> editKeyNamed(const std::string& name) {
    static const std::map<std::string, EditKey> kNames = {
        {"backspace", EditKey::Backspace}, {"done", EditKey::Done}, {"cancel", EditKey::Cancel}};
    const auto found = kNames.find(name);
    return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

// The answer holds for the moment of asking only, so the commands that write still test their own
// result.
std::string unwritable(const std::string& file) {
    if (file.empty())
        return "a file name is needed";
    const std::filesystem::path path(file);
    // A bare name such as out.json has no parent path and goes into the working folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    // With an error_code these calls report a failure as false and do not throw.
    if (std::filesystem::is_directory(path, error))
        return "'" + file + "' is a folder";
    if (!std::filesystem::is_directory(folder, error))
        return "no folder '" + folder.string() + "' for '" + file + "'";
    // An existing file is judged by its own permission, a new one by that of the folder it would
    // be made in.
    if (std::filesystem::exists(path, error) ? ::access(path.c_str(), W_OK) != 0
                                             : ::access(folder.c_str(), W_OK) != 0)
        return "'" + file + "' cannot be written (" + std::strerror(errno) + ")";
    return "";
}

bool ScriptRunner::split(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    // inWord is kept apart from the word's text so that "" counts as an empty word. Quotes may
    // also open inside a word: ab"c d"e is the one word abc de.
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '#') {
            // Only outside quotes, and also straight after a word: in quit#now the word quit is
            // still pending and is added after the loop.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return false;
    if (inWord)
        words.push_back(word);
    return true;
}

std::string ScriptRunner::check(const ScriptLine& line) const {
    const std::string& c = line.command;
    const auto& a = line.args;
    auto it = commands().find(c);
    if (it == commands().end()) {
        // Only a registered name gets here to have its words judged, so the game has to register
        // its commands before the script is read.
        if (Registry::instance().command(c))
            return Registry::instance().check(c, a);
        return "unknown command '" + c + "'";
    }
    const Arity& arity = it->second;
    // The count comes before all the rules below, which index the arguments without looking at how
    // many there are.
    if (a.size() < arity.min || a.size() > arity.max)
        return "'" + c + "' takes " + std::to_string(arity.min) +
               (arity.max != arity.min ? " to " + std::to_string(arity.max) : "") + " argument(s)";
    if (arity.numeric)
        for (auto& arg : a)
            if (!isNumber(arg))
                return "'" + arg + "' is not a number";
    if (c == "wait" && !isIn(a[0], 0, kLongestWait))
        return "wait takes a time from 0 to 86400 seconds";
    if (c == "tap" || c == "down" || c == "move" || c == "up" || c == "drag")
        for (size_t i = 0; i < 4 && i < a.size(); ++i)
            if (!isIn(a[i], -kFarthestPoint, kFarthestPoint))
                return "points are finite, within 1000000 design points of the origin";
    if (c == "drag" && a.size() == 5 && !isWholeIn(a[4], 1, kMostSteps))
        return "drag takes 1 to 10000 steps";
    if ((c == "tap-image" || c == "press-image") && a.size() == 2 &&
        !isWholeIn(a[1], 1, kMostImages))
        return "the image number is a whole number from 1 to 10000";
    if ((c == "key" || c == "key-down" || c == "key-up") && a[0] != "back" && a[0] != "menu")
        return c + " takes back or menu";
    if (c == "type-key" && !editKeyNamed(a[0]))
        return "type-key takes backspace, done or cancel";
    // State names are looked up while reading, so the game must have added them before run().
    if (c == "expect-state" && !Registry::instance().state().contains(a[0]))
        return "no shared variable '" + a[0] + "'";
    // Tested before the play, so that a long script does not run to its end only to find no place
    // for its result.
    if (c == "dump" || c == "screenshot")
        return unwritable(a[0]);
    return "";
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
    std::error_code error;
    // On Linux a folder can be opened as a stream and fails only when read, so it is told apart
    // first.
    if (std::filesystem::is_directory(file, error)) {
        log("script '%s' is a folder, not a script", file.string().c_str());
        return kBadLine;
    }
    std::ifstream in(file);
    if (file.empty() || !in) {
        log("script '%s' cannot be read", file.string().c_str());
        return kBadLine;
    }
    return run(in);
}

int ScriptRunner::run(std::istream& script) {
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(script, text)) {
        // Blank and comment lines are counted too, so that the number in a message is the one an
        // editor shows.
        ++number;
        std::vector<std::string> words;
        if (!split(text, words)) {
            log("script line %d: a double quote is not closed", number);
            return kBadLine;
        }
        if (words.empty())
            continue;
        ScriptLine line{number, words[0], {words.begin() + 1, words.end()}};
        if (std::string error = check(line); !error.empty()) {
            log("script line %d: %s", number, error.c_str());
            return kBadLine;
        }
        lines.push_back(std::move(line));
    }
    // getline stops alike at the end and at a read error. Without this test a script cut short by
    // an error would play as if it were whole.
    if (script.bad()) {
        log("script cannot be read to its end (line %d)", number);
        return kBadLine;
    }
    bool allMet = true;
    for (auto& line : lines) {
        const Outcome outcome = execute(line);
        // A failed write decides the exit code at once, even when an expectation has failed before
        // it.
        if (outcome == Outcome::WriteFailed)
            return kWriteError;
        allMet = allMet && outcome == Outcome::Done;
        // Looked at after each line, so the outcome of the line that ended the play still counts
        // in allMet.
        if (quit_ || Director::instance().hasEnded())
            break;
    }
    return allMet ? kOk : kExpectFailed;
}

ScriptRunner::Outcome ScriptRunner::execute(const ScriptLine& l) {
    const auto& a = l.args;
    auto fail = [&](const std::string& what) {
        log("script line %d: %s", l.number, what.c_str());
        return Outcome::ExpectFailed;
    };
    // Names the file from the first argument, so it suits only commands whose first word is their
    // file.
    auto writeFailed = [&](const std::string& what) {
        log("script line %d: %s '%s' could not be written", l.number, what.c_str(), a[0].c_str());
        return Outcome::WriteFailed;
    };
    const std::string& c = l.command;
    if (c == "wait") {
        harness_.advance(num(a[0]));
    } else if (c == "tap") {
        harness_.tap(precise(a[0]), precise(a[1]));
    } else if (c == "down") {
        harness_.down(precise(a[0]), precise(a[1]));
    } else if (c == "move") {
        harness_.move(precise(a[0]), precise(a[1]));
    } else if (c == "up") {
        harness_.up(precise(a[0]), precise(a[1]));
    } else if (c == "drag") {
        // The step count passed when the script gives none is 10.
        const int steps = a.size() == 5 ? static_cast<int>(num(a[4])) : 10;
        harness_.drag({num(a[0]), num(a[1])}, {num(a[2]), num(a[3])}, steps);
    } else if (c == "tap-image" || c == "press-image") {
        // Images are counted from 1, and the first is meant when no number is given.
        const int nth = a.size() == 2 ? static_cast<int>(num(a[1])) : 1;
        Sprite* s = harness_.findByImage(a[0], nth);
        if (!s)
            return fail("no shown image '" + a[0] + "' number " + std::to_string(nth));
        // The place is taken from the sprite as it stands now, after the lines before have moved
        // it. press-image leaves the touch down there, for a later move, up or cancel line to go
        // on with.
        const Vec2 p = Harness::worldBox(s).center();
        harness_.down(p);
        if (c == "tap-image")
            harness_.up(p);
    } else if (c == "key" || c == "key-down" || c == "key-up") {
        const KeyCode code = a[0] == "back" ? KeyCode::Back : KeyCode::Menu;
        if (c == "key")
            harness_.key(code);
        else if (c == "key-down")
            harness_.keyDown(code);
        else
            harness_.keyUp(code);
    } else if (c == "type") {
        harness_.type(a[0]);
    } else if (c == "type-key") {
        // Dereferenced without a test because check() lets through only names that editKeyNamed()
        // knows.
        harness_.editKey(*editKeyNamed(a[0]));
    } else if (c == "cancel") {
        harness_.cancelTouch();
    } else if (c == "background") {
        harness_.background();
    } else if (c == "foreground") {
        harness_.foreground();
    } else if (c == "screenshot") {
        if (!harness_.screenshot(a[0]))
            return writeFailed("screenshot");
    } else if (c == "dump") {
        std::ofstream out(a[0]);
        // The first dump builds the JSON from the harness, the second prints it with an indent of
        // one space.
        out << dump(harness_).dump(1) << "\n";
        // Closed before the test because the last buffered bytes are written here, and a full disk
        // may show only then.
        out.close();
        if (out.fail())
            return writeFailed("dump");
    } else if (c == "quit") {
        quit_ = true;
    } else if (c == "expect-scene") {
        if (harness_.sceneName() != a[0])
            return fail("expected scene " + a[0] + ", found " + harness_.sceneName());
    } else if (c == "expect-image") {
        if (!harness_.findByImage(a[0]))
            return fail("expected image '" + a[0] + "' on show");
    } else if (c == "expect-no-image") {
        if (harness_.findByImage(a[0]))
            return fail("image '" + a[0] + "' is on show");
    } else if (c == "expect-state") {
        auto& state = Registry::instance().state();
        auto it = state.find(a[0]);
        // Looked up again, as a line played since the check may have cleared the registry.
        if (it == state.end())
            return fail("no shared variable '" + a[0] + "'");
        const json v = it->second();
        if (!matches(v, a[1]))
            return fail("state " + a[0] + " is " + v.dump() + ", expected " + a[1]);
    } else if (c == "expect-setting") {
        // A key not among the entries leaves this null, so "expect-setting name null" passes while
        // the setting is absent.
        json v = nullptr;
        for (auto& e : harness_.settings().entries())
            if (e.key == a[0])
                std::visit([&](auto x) { v = x; }, e.value);
        if (!matches(v, a[1]))
            return fail("setting " + a[0] + " is " + v.dump() + ", expected " + a[1]);
    } else if (const Registry::Command* cmd = Registry::instance().command(c)) {
        // The game's own error text counts as a failed expectation: it is logged with the line
        // number and the script goes on.
        if (std::string error = (*cmd)(a); !error.empty())
            return fail(error);
    }
    return Outcome::Done;
}

} // namespace stage::qa
