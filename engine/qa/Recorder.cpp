/*
 * Turns live input into script lines that can be replayed: each event first writes the waits still
 * owed, then its own text, and line() flushes it at once. Two counters drive this: frames_ counts
 * the frames run, written_ those already covered by waits, and the difference is what is owed. A
 * key press stays in pressed_ until its release or the next event, so a press and release in one
 * frame can become one line. Whether the platform holds a touch or key is asked as it begins and
 * remembered until it ends. open() has to come first, as line() drops its text while the file is
 * closed.
 */
#include "qa/Recorder.h"

#include "core/Log.h"
#include "qa/Harness.h"
#include "runtime/Director.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace stage::qa {
namespace {

// The longest wait of one line: a float of seconds still counts whole
// frames exactly there.
constexpr uint64_t kFramesALine = 10000;

// What the script reader makes of a number: a double read, kept as a float.
float readBack(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// The digits are significant ones, not decimals, and %g turns to an exponent where the number
// needs more of them: 270 with one digit is 3e+02.
std::string formatted(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

const char* keyName(KeyCode key) {
    return key == KeyCode::Menu ? "menu" : "back";
}

const char* editKeyName(EditKey key) {
    return key == EditKey::Backspace ? "backspace" : key == EditKey::Done ? "done" : "cancel";
}

// The shortest text of a design coordinate that comes back to the view
// coordinate `target`.
template <typename ViewOf> std::string shortestFor(double design, float target, ViewOf viewOf) {
    // Tries one digit more each time until the text reads back to the target. For a design x of
    // 270, one digit gives 3e+02, which is 300 and misses; two give 2.7e+02, which is 270 and is
    // kept.
    for (int digits = 1; digits < 17; ++digits) {
        const std::string text = formatted(design, digits);
        if (viewOf(std::strtod(text.c_str(), nullptr)) == target)
            return text;
    }
    return formatted(design, 17); // the double itself
}

} // namespace

// A recorder dropped without close() still gets its last wait and its end line.
Recorder::~Recorder() {
    close();
}

bool Recorder::open(const std::filesystem::path& file, const std::vector<std::string>& header) {
    file_ = file;
    out_.open(file, std::ios::out | std::ios::trunc);
    if (!out_) {
        error_ =
            "the file '" + file.string() + "' cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    for (const std::string& text : header)
        out_ << "# " << text << "\n";
    // Flushed here so that a file that opens but takes no data is reported by open() and not at
    // the first input.
    out_.flush();
    if (!out_) {
        error_ =
            "the file '" + file.string() + "' cannot be written (" + std::strerror(errno) + ")";
        out_.close();
        return false;
    }
    return true;
}

std::string Recorder::waitFor(uint64_t frames) {
    // Finds the shortest seconds that round back to the frame count. For 10 frames (0.1666...) the
    // text 0.2 gives 12 frames and is refused, then 0.17 gives 10.2, which rounds to 10, so the
    // line is "wait 0.17".
    const double seconds = static_cast<double>(frames) / 60;
    for (int digits = 1; digits < 17; ++digits) {
        const std::string text = formatted(seconds, digits);
        // The text goes through a float, as the script reader's own number does, so that the
        // rounding tried here is the one met at replay.
        if (std::lround(static_cast<double>(readBack(text)) * 60) == static_cast<long>(frames))
            return "wait " + text;
    }
    return "wait " + formatted(seconds, 17);
}

std::pair<std::string, std::string> Recorder::designPointFor(Vec2 view) {
    const Director& d = Director::instance();
    const Size frame = d.frameSize(), design = d.designSize();
    // The view's y runs down from the top and the design's up from the bottom, so only y is
    // flipped: with a design height of 960 and a frame height of 480, a view y of 120 becomes 960
    // - 240 = 720.
    const double x = static_cast<double>(view.x) * design.width / frame.width;
    const double y = design.height - static_cast<double>(view.y) * design.height / frame.height;
    // Each axis is searched alone with 0 for the other, which relies on viewOf converting x and y
    // independently.
    return {shortestFor(x, view.x, [](double v) { return Harness::viewOf(v, 0).x; }),
            shortestFor(y, view.y, [](double v) { return Harness::viewOf(0, v).y; })};
}

void Recorder::line(const std::string& text) {
    if (!out_.is_open())
        return;
    out_ << text << "\n";
    out_.flush();
    if (out_)
        return;
    // A full disk: what was written stays, cut short, and the run says so.
    error_ = "the file '" + file_.string() + "' cannot be written (" + std::strerror(errno) +
             "): the recording is cut short at frame " + std::to_string(frames_);
    log("recording: %s", error_.c_str());
    // Closing makes the later calls return at the top, so the failure is logged once and error_
    // keeps the frame it happened at.
    out_.close();
}

// Writes a held-back press as a plain key-down, once it is known that no release in the same frame
// will join it.
void Recorder::flushKey() {
    if (pressed_)
        line(std::string("key-down ") + keyName(*pressed_));
    pressed_.reset();
}

void Recorder::catchUp() {
    // The held-back press belongs to the frame written_ stands at, so it has to go before the
    // waits that move past that frame.
    flushKey();
    while (written_ < frames_) {
        // Long gaps are split: 25000 frames owed become waits of 10000, 10000 and 5000.
        const uint64_t step = std::min(frames_ - written_, kFramesALine);
        line(waitFor(step));
        written_ += step;
    }
}

void Recorder::input(const WindowInput& e) {
    using Kind = WindowInput::Kind;
    auto point = [&](const char* command) {
        const auto [x, y] = designPointFor(e.view);
        catchUp();
        line(std::string(command) + " " + x + " " + y);
    };
    switch (e.kind) {
    case Kind::Down:
        // Decided once for the whole touch: a dialog that closes before the finger lifts must not
        // leave an up in the script without its down.
        touchHeld_ = held();
        if (!touchHeld_)
            point("down");
        break;
    case Kind::Move:
        if (!touchHeld_)
            point("move");
        break;
    case Kind::Up:
        if (!touchHeld_)
            point("up");
        break;
    case Kind::Cancel:
        if (!touchHeld_) {
            catchUp();
            line("cancel");
        }
        break;
    case Kind::KeyDown:
        keysHeld_[e.key] = held();
        if (!keysHeld_[e.key]) {
            catchUp();
            // No line yet. catchUp() has just made written_ equal to frames_, which the release
            // below uses to tell whether a frame has run since.
            pressed_ = e.key;
        }
        break;
    case Kind::KeyUp: {
        const auto it = keysHeld_.find(e.key);
        // A release whose press was not seen has no remembered answer, so the platform is asked
        // now.
        const bool wasHeld = it != keysHeld_.end() ? it->second : held();
        if (it != keysHeld_.end())
            keysHeld_.erase(it);
        if (wasHeld)
            break;
        // Still pending with no frame run since, so nothing was written in between. Pressed and
        // released at frame 120 this gives "key back"; released at frame 123 it gives "key-down
        // back", "wait 0.05" and "key-up back".
        if (pressed_ == e.key && written_ == frames_) {
            pressed_.reset();
            line(std::string("key ") + keyName(e.key));
            break;
        }
        catchUp();
        line(std::string("key-up ") + keyName(e.key));
        break;
    }
    case Kind::Background:
        catchUp();
        line("background");
        break;
    case Kind::Foreground:
        catchUp();
        line("foreground");
        break;
    case Kind::Text:
        catchUp();
        typedLine(e.text);
        break;
    case Kind::Edit:
        catchUp();
        line(std::string("type-key ") + editKeyName(e.edit));
        break;
    }
}

// In double quotes, a script's word holds anything but a double quote and
// the end of its line: a script cannot type those, so they are left out,
// with a comment that says so (the game's fields take neither).
void Recorder::typedLine(const std::string& text) {
    std::string word;
    for (char c : text)
        if (c != '"' && c != '\n' && c != '\r')
            word += c;
    if (word.size() != text.size())
        line("# typed with a double quote or a line break, which a script cannot type");
    // Text made up only of left-out characters writes the comment and no type line.
    if (!word.empty())
        line("type \"" + word + "\"");
}

void Recorder::command(const std::vector<std::string>& words) {
    catchUp();
    std::string text;
    // Blanks would split a word and # would start a comment on reading, so such words are quoted:
    // {"java", "close ad"} becomes java "close ad".
    for (const std::string& w : words)
        text += (text.empty() ? "" : " ") +
                (w.find_first_of(" \t#") != std::string::npos ? "\"" + w + "\"" : w);
    line(text);
}

void Recorder::close() {
    if (!out_.is_open())
        return;
    // Keeps the frames after the last input, so that a replay runs as long as the session did.
    catchUp();
    line("# the end: " + std::to_string(frames_) + " frames");
    // A failed write in the lines above has already closed the file and set error_.
    if (!out_.is_open())
        return;
    out_.close();
    if (!out_) {
        error_ = "the file '" + file_.string() + "' cannot be written (" + std::strerror(errno) +
                 "): the recording is cut short";
        log("recording: %s", error_.c_str());
    }
}

} // namespace stage::qa
