/*
 * Plays a QA script in two passes: run splits and checks the lines first and executes them only
 * when none is bad, so a typing error near the end is found before anything is played. A step that
 * fails is logged and remembered while the later lines still run; quit or the director's end stops
 * the script. Names outside the built-in table are looked up in the Registry during both passes,
 * so such commands have to be registered before run is called.
 */
#include "testing/Script.h"

#include "core/Log.h"
#include "runtime/Director.h"
#include "services/Settings.h"
#include "testing/Dump.h"
#include "testing/Harness.h"
#include "testing/Registry.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace stage::testing {
namespace {

using nlohmann::json;

bool toNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole word has to be used up: "12px" stops at the p and is no number, and neither is an
    // empty word.
    return ec == std::errc() && p == end;
}

bool isNumber(const std::string& s) {
    double v;
    return toNumber(s, v);
}

// Expected values are written the way JSON writes them: true, 3, 0.89, "x".
bool matches(const json& actual, const std::string& expected) {
    double want;
    // Compared with a tolerance because a float 0.89 becomes about 0.88999999 as a double and
    // would not equal the 0.89 parsed here. When the actual value is not a number, the later tests
    // still get their turn, so a string "3" matches an expected 3.
    if (toNumber(expected, want) && actual.is_number())
        return std::fabs(actual.get<double>() - want) <= 1e-4;
    // The string "true" does not match here; only a JSON boolean does.
    if (expected == "true" || expected == "false")
        return actual.is_boolean() && actual.get<bool>() == (expected == "true");
    if (actual.is_string())
        return actual.get<std::string>() == expected;
    // Reached by null, arrays and objects among others, compared in compact JSON: null matches
    // null, and [1,2] has to be written without a space.
    return actual.dump() == expected;
}

struct Arity {
    // Both bounds are inclusive.
    size_t min, max;
    bool numeric; // every argument is a number
};

const std::map<std::string, Arity>& commands() {
    // These names win over Registry commands of the same name. A new one needs a branch in execute
    // as well: without it, and with no such name in the Registry, the line would pass the check,
    // do nothing and count as met.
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

float num(const std::string& s) {
    // Stays 0 when the text is no number; check has refused such arguments before execute gets
    // here.
    double v = 0;
    toNumber(s, v);
    return static_cast<float>(v);
}

} // namespace

// Splits at spaces and tabs, with double quotes keeping a name together: tap-image "a b" 2 # note
// gives tap-image, a b and 2. Returns false only for an unclosed quote; a blank line or a pure
// comment gives true and no words.
bool ScriptRunner::split(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            // Setting inWord here lets "" count as an empty word. A quote may also open inside a
            // word: a"b c" gives ab c.
            quoted = inWord = true;
        } else if (c == '#') {
            // Ends the line even in the middle of a word; inside quotes a # is an ordinary
            // character.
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
    auto it = commands().find(line.command);
    if (it == commands().end()) {
        // Only the name is checked for these; their arguments go unexamined until the command
        // itself runs.
        if (Registry::instance().command(line.command))
            return "";
        return "unknown command '" + line.command + "'";
    }
    const Arity& a = it->second;
    // Comes before the tests that read args[0], which rely on the count being right.
    if (line.args.size() < a.min || line.args.size() > a.max)
        return "'" + line.command + "' takes " + std::to_string(a.min) +
               (a.max != a.min ? " to " + std::to_string(a.max) : "") + " argument(s)";
    if (a.numeric)
        for (auto& arg : line.args)
            if (!isNumber(arg))
                return "'" + arg + "' is not a number";
    // These two are not marked numeric in the table because their first argument is an image name,
    // so the optional number is tested here.
    if ((line.command == "tap-image" || line.command == "press-image") && line.args.size() == 2 &&
        !isNumber(line.args[1]))
        return "'" + line.args[1] + "' is not a number";
    if (line.command == "key" && line.args[0] != "back" && line.args[0] != "menu")
        return "key takes back or menu";
    if (line.command == "wait" && num(line.args[0]) < 0)
        return "wait takes a time of 0 or more seconds";
    return "";
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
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
        // Counts blank and comment lines too, so messages give the line as an editor shows it.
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
    bool allMet = true;
    for (auto& line : lines) {
        if (!execute(line))
            allMet = false;
        // Tested after the line has run. Expectations below this point are not tried, and the
        // result reflects only what ran.
        if (quit_ || Director::instance().hasEnded())
            break;
    }
    return allMet ? kOk : kExpectFailed;
}

bool ScriptRunner::execute(const ScriptLine& l) {
    const auto& a = l.args;
    auto fail = [&](const std::string& what) {
        log("script line %d: %s", l.number, what.c_str());
        return false;
    };
    const std::string& c = l.command;
    if (c == "wait") {
        harness_.advance(num(a[0]));
    } else if (c == "tap") {
        harness_.tap({num(a[0]), num(a[1])});
    } else if (c == "down") {
        harness_.down({num(a[0]), num(a[1])});
    } else if (c == "move") {
        harness_.move({num(a[0]), num(a[1])});
    } else if (c == "up") {
        harness_.up({num(a[0]), num(a[1])});
    } else if (c == "drag") {
        // The count is cut to a whole number and kept at 1 or more: 2.9 gives 2, and 0 gives 1.
        const int steps = a.size() == 5 ? std::max(1, static_cast<int>(num(a[4]))) : 10;
        harness_.drag({num(a[0]), num(a[1])}, {num(a[2]), num(a[3])}, steps);
    } else if (c == "tap-image" || c == "press-image") {
        const int nth = a.size() == 2 ? static_cast<int>(num(a[1])) : 1;
        Sprite* s = harness_.findByImage(a[0], nth);
        if (!s)
            return fail("no shown image '" + a[0] + "' number " + std::to_string(nth));
        const Vec2 p = Harness::worldBox(s).center();
        // press-image leaves the pointer down, so the script needs an up line later to release it.
        harness_.down(p);
        if (c == "tap-image")
            harness_.up(p);
    } else if (c == "key") {
        // check lets only back and menu through, so anything other than back is menu.
        harness_.key(a[0] == "back" ? KeyCode::Back : KeyCode::Menu);
    } else if (c == "background") {
        harness_.background();
    } else if (c == "foreground") {
        harness_.foreground();
    } else if (c == "screenshot") {
        if (!harness_.screenshot(a[0]))
            return fail("screenshot '" + a[0] + "' could not be written");
    } else if (c == "dump") {
        std::ofstream out(a[0]);
        // The stream is tested after this write, so a file that could not be opened is reported
        // there as well.
        out << dump(harness_).dump(1) << "\n";
        if (!out)
            return fail("dump '" + a[0] + "' could not be written");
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
        if (it == state.end())
            return fail("no shared variable '" + a[0] + "'");
        // The shared variable is a function called at this moment, so the value is the current
        // one.
        const json v = it->second();
        if (!matches(v, a[1]))
            return fail("state " + a[0] + " is " + v.dump() + ", expected " + a[1]);
    } else if (c == "expect-setting") {
        // Stays null when no entry has the key, so a script can expect null for a setting that is
        // not stored. A stored value keeps its type: a bool true matches true but not 1.
        json v = nullptr;
        for (auto& e : harness_.settings().entries())
            if (e.key == a[0])
                std::visit([&](auto x) { v = x; }, e.value);
        if (!matches(v, a[1]))
            return fail("setting " + a[0] + " is " + v.dump() + ", expected " + a[1]);
    } else if (const Registry::Command* cmd = Registry::instance().command(c)) {
        // A registered command reports failure by returning a message; an empty one means success.
        if (std::string error = (*cmd)(a); !error.empty())
            return fail(error);
    }
    return true;
}

} // namespace stage::testing
