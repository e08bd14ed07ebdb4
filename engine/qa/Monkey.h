#pragma once

#include "core/Math.h"
#include "events/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace stage {
class Node;
}

namespace stage::qa {

class Harness;
struct MonkeyReport;

struct MonkeyOptions {
    uint64_t events = 1000;
    // Of the monkey's own choices (the game's random source is the harness's).
    uint32_t seed = 1;
    // More nodes than this on the stage (running scene and overlay) fails
    // the run: a screen that keeps adding nodes.
    size_t nodeLimit = 20000;
    // Design points (origin bottom-left) never touched, asked before every
    // touch: the exit dialog's yes, so that a run goes on.
    std::function<bool(Vec2)> forbidden;
    // What the platform's stand-in can be told, as script words ({"java",
    // "close-ad"}), tried now and then; one that does not apply is refused
    // by its command and changes nothing.
    std::vector<std::vector<std::string>> answers;
    // Log lines that are not errors (what the game says in normal play), by
    // their beginning; any other line logged during the run is an error.
    std::vector<std::string> harmless;
    // Told how far the run has come every `progressEvery` events (0: never).
    uint64_t progressEvery = 0;
    std::function<void(const MonkeyReport&, const std::string& scene)> onProgress;
    // Told of every touch point, in order (for tests).
    std::function<void(Vec2)> onTouch;
};

struct MonkeyReport {
    uint64_t events = 0; // played, the failing one included
    double gameSeconds = 0;
    double wallSeconds = 0;
    // How often each class became the running scene.
    std::map<std::string, uint64_t> arrivals;
    size_t peakNodes = 0;
    // The first error stops the run.
    std::string error;
    // Asked to quit from outside (a signal) before its events were played:
    // no error, but not a whole run either.
    bool stopped = false;
    // The events before the error, oldest first.
    std::vector<std::string> lastEvents;
    // Of every event and the scene after it: the same seed gives the same
    // digest, which shows a run can be replayed.
    uint64_t digest = 0;
    bool ok() const { return error.empty(); }
};

// Random play over whatever screens the game has: taps and drags on what is
// shown (and anywhere), presses, waits, the back and menu keys, going to the
// background and back, and the stand-in's answers. After each event it
// checks that the game goes on, that one game scene of a class the game
// registered (Registry::sceneClasses) is running, that the node count stays
// within its limit and that nothing but harmless lines was logged. Only the
// seed decides what it does: the same seed, the same run.
class Monkey {
public:
    Monkey(Harness& harness, MonkeyOptions options);
    MonkeyReport run();

private:
    // Each returns the event's description (for the trace).
    std::string playOne();
    std::string tapOnShown();
    std::string tapAnywhere();
    std::string tap(Vec2 point);
    std::string drag();
    std::string press();
    std::string wait(double low, double high);
    std::string answer();
    std::string background();
    std::string key(KeyCode code, const char* event);

    // The checks after an event; an empty string when all hold.
    std::string check();
    bool isHarmless(const std::string& line) const;
    std::vector<Node*> stageNodes() const;
    // A point on a shown node, or anywhere; false when only forbidden points came up.
    bool pointOnShown(Vec2& point);
    Vec2 anywhere();
    bool allowed(Vec2 point) const;
    void touched(Vec2 point) const;
    uint32_t next() { return rng_(); }
    double unit() { return rng_() / 4294967295.0; }
    int between(int low, int high) { return low + static_cast<int>(next() % (high - low + 1)); }

    Harness& harness_;
    MonkeyOptions options_;
    std::mt19937 rng_;
    MonkeyReport report_;
    std::string scene_;
};

} // namespace stage::qa
