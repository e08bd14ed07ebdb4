#pragma once

#include "core/Math.h"
#include "scene/Sprite.h"

#include <functional>
#include <memory>

namespace shaadi {

// A screen or a tool that rests after an action (the mehndi cone back on its
// plate, the spa before its tools are ready, the haldi's next tool while the
// step before it plays) ignores touches for a while. The rest shows: a small
// clock stands where the player will touch next and fills up over the rest,
// then pops when the wait is over. A touch the screen ignores meanwhile gets
// a gentle "not yet": the clock gives a shake and a soft knock sounds (with
// no clock on show, a small one shows a moment under the finger). The cue
// never takes a touch: it only looks at each touch before the screen does.
//
//   cone = RestCue(this, [this] { return touchGateClosed(); });
//   cone.show(restPoint, kConeReturnLock);
class RestCue {
public:
    static constexpr const char* kClockName = "restClock";
    static constexpr int kClockFrames = 8;
    // The "not yet" of a touch during a rest, and of a tool used out of turn.
    static constexpr const char* kNotYetSound = "Not_Yet.mp3";
    // The tag of a "not yet" shake, on the clock or on a tool.
    static constexpr int kNotYetTag = 0x7e57;
    // Over the screen's tools and panels, under its finish and its hint.
    static constexpr int kClockZ = 900;

    // Says whether the screen ignores a touch that begins now.
    using Ignoring = std::function<bool()>;

    RestCue() = default;
    // The clock waits hidden on `layer`. Without `ignoring`, touches are
    // ignored exactly while a rest shows.
    RestCue(stage::Node* layer, Ignoring ignoring = {});

    // A rest of `seconds` from now, shown at `at` (the layer's space).
    void show(stage::Vec2 at, double seconds);
    // The rest shows (its clock has not popped yet).
    bool resting() const { return state_ && state_->resting; }
    // The gentle cue of an ignored touch at `at` (the layer's space).
    void nudge(stage::Vec2 at);
    stage::Sprite* clock() const { return state_ ? state_->clock : nullptr; }

    // A tool touched out of turn shakes its head, with the soft knock.
    static void notYet(stage::Node* tool);

private:
    // Shared with the clock's listener, so that the cue can be copied.
    struct State {
        stage::Sprite* clock = nullptr;
        bool resting = false;
        stage::Vec2 scale{1, 1};
        void nudge(stage::Vec2 at);
    };
    std::shared_ptr<State> state_;
};

} // namespace shaadi
