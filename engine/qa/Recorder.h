#pragma once

#include "backends/sdl/SdlRuntime.h"
#include "core/Math.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stage::qa {

// Writes a player's session as a QA script that the script runner replays:
// every input the window handed the director, each after a `wait` of the
// whole frames since the one before (so that it lands on the same frame),
// touches at design points written with the digits that turn back into the
// same view coordinates, keys, typing (`type`, `type-key`), the window going to the background and
// back, and the platform's own commands (its overlay's answers, a photo).
// A line is written as it happens, so a session that ends badly keeps all
// it had.
//
//   Recorder r;
//   r.open("walk.txt", {"played in a 540x960 window"});
//   runtime.setInputObserver([&](const WindowInput& e) { r.input(e); });
//   ... r.frame() every frame, r.command({"java", "close-ad"}) ...
//   r.close();
class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts the file with the header's lines as comments; false, with the
    // reason in error(), when it cannot be written.
    bool open(const std::filesystem::path& file, const std::vector<std::string>& header);
    bool isOpen() const { return out_.is_open(); }
    // Why the file could not be opened, or was cut short (a full disk: the
    // lines written stay, the rest is not written, and it is logged).
    const std::string& error() const { return error_; }

    // While this says yes when a touch begins or a key is pressed, the
    // platform's overlay takes that touch or key (a modal dialog): its
    // lines are left out, and the platform records its answer instead.
    void setPlatformHolds(std::function<bool()> holds) { platformHolds_ = std::move(holds); }

    // One frame has run (every frame, also while the game is paused).
    void frame() { ++frames_; }
    uint64_t frames() const { return frames_; }
    void input(const WindowInput& event);
    // A line of its own, such as {"java", "close-ad"} or {"shot"}.
    void command(const std::vector<std::string>& words);
    // Waits to the last frame run, then closes the file.
    void close();

    // A view point as the design point a script gives it: the shortest
    // texts of x and y that the script runner turns back into exactly this
    // view point (see Harness::viewOf).
    static std::pair<std::string, std::string> designPointFor(Vec2 view);
    // A `wait` that the runner turns into exactly this many frames.
    static std::string waitFor(uint64_t frames);

private:
    void line(const std::string& text);
    void typedLine(const std::string& text);
    void catchUp();
    void flushKey();
    bool held() const { return platformHolds_ && platformHolds_(); }

    std::ofstream out_;
    std::filesystem::path file_;
    std::string error_;
    std::function<bool()> platformHolds_;
    uint64_t frames_ = 0;
    uint64_t written_ = 0;   // the frame the last line was written at
    bool touchHeld_ = false; // the touch down now went to the platform
    std::map<KeyCode, bool> keysHeld_;
    // A key press waits for its release: in the same frame the two are one
    // `key` line.
    std::optional<KeyCode> pressed_;
};

} // namespace stage::qa
