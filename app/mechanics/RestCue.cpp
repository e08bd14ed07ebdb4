/*
 * Shows a clock that runs down while the screen rests, and answers touches made too early with a
 * sound and a shake. The clock, its scale and the resting flag sit in one shared state, used by
 * show(), by nudge() and by the touch listener. show() raises the flag and its action sequence
 * lowers it, so whatever stops that sequence must also take care of the flag.
 */
#include "app/mechanics/RestCue.h"

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/guidance/Placement.h"
#include "events/Listener.h"
#include "runtime/Director.h"

#include <memory>
#include <string>
#include <vector>

namespace shaadi {

using stage::Vec2;

namespace {

constexpr double kPopSeconds = 0.25;
// A nudge without a rest on show: a full clock under the finger, a moment.
constexpr double kMomentSeconds = 0.45;
constexpr Vec2 kAboveFinger{0, 70};

std::vector<std::string> clockFrames() {
    std::vector<std::string> frames;
    for (int k = 1; k <= RestCue::kClockFrames; ++k)
        frames.push_back(numberedName("Rest_Clock_%d.png", k));
    return frames;
}

// Swings left, right, less far left and back upright in 0.28 seconds. The tag lets a new shake
// replace a running one without stopping the node's other actions.
stage::ActionPtr shake() {
    auto action = stage::sequence({stage::rotateTo(0.06, -14), stage::rotateTo(0.08, 14),
                                   stage::rotateTo(0.08, -8), stage::rotateTo(0.06, 0)});
    action->setTag(RestCue::kNotYetTag);
    return action;
}

} // namespace

RestCue::RestCue(stage::Node* layer, Ignoring ignoring) : state_(std::make_shared<State>()) {
    stage::Sprite* clock = createSprite(layer, "Rest_Clock_1.png", {}, kClockZ, 1, 1);
    clock->setName(kClockName);
    clock->setVisible(false);
    state_->clock = clock;
    // Round on every screen, whatever the screen's own squeeze.
    state_->scale = guidance::unsqueezedUnder(layer);
    clock->setScale(state_->scale.x, state_->scale.y);
    // The clock is drawn over the screen's layer, so its listener hears each
    // touch before the screen does, and lets it go on.
    auto listener = stage::TouchListener::create();
    listener->swallowTouches = false;
    // The listener holds its own share of the state, so the state lasts as long as this callback
    // does, even if the RestCue goes first.
    listener->onBegan = [state = state_, layer, ignoring](stage::Touch& touch) {
        // A screen's own `ignoring` test replaces the resting flag rather than adding to it.
        if (ignoring ? ignoring() : state->resting)
            state->nudge(
                layer->convertToNodeSpace(stage::Director::instance().toGL(touch.locationInView)));
        return false;
    };
    stage::Director::instance().eventDispatcher().addListener(listener, clock);
}

void RestCue::show(Vec2 at, double seconds) {
    stage::Sprite* clockNode = state_->clock;
    // Also drops the end of an earlier rest, which would otherwise clear the flag in the middle of
    // this one.
    clockNode->stopAllActions();
    clockNode->setPosition(at);
    clockNode->setRotation(0);
    const Vec2 scale = state_->scale;
    clockNode->setScale(scale.x, scale.y);
    clockNode->setOpacity(255);
    clockNode->setImage("Rest_Clock_1.png");
    clockNode->setVisible(true);
    state_->resting = true;
    const std::vector<std::string> frames = clockFrames();
    State* state = state_.get();
    // The flag falls before the pop, so a touch during those last 0.25 seconds no longer counts as
    // resting.
    clockNode->runAction(stage::sequence({
        stage::animate(frames, seconds / static_cast<double>(frames.size())),
        stage::callFunc([state] { state->resting = false; }),
        stage::together({stage::scaleTo(kPopSeconds, scale.x * 1.4f, scale.y * 1.4f),
                         stage::fadeOut(kPopSeconds)}),
        stage::hide(),
    }));
}

void RestCue::nudge(Vec2 at) {
    if (state_)
        state_->nudge(at);
}

void RestCue::State::nudge(Vec2 at) {
    stage::Sprite* clockNode = clock;
    playSound(kNotYetSound);
    // During a rest the countdown must go on: stopping all actions here would lose the step that
    // clears the flag. Otherwise a smaller clock appears 70 points above the touch, for 0.30
    // seconds plus a 0.15 second fade, long enough for the shake to finish first.
    if (!resting) {
        clockNode->stopAllActions();
        clockNode->setVisible(true);
        clockNode->setPosition(at + kAboveFinger);
        clockNode->setScale(scale.x * 0.7f, scale.y * 0.7f);
        clockNode->setOpacity(255);
        clockNode->setImage(numberedName("Rest_Clock_%d.png", kClockFrames / 2));
        clockNode->setVisible(true);
        clockNode->runAction(stage::sequence(
            {stage::delay(kMomentSeconds - 0.15), stage::fadeOut(0.15), stage::hide()}));
    }
    clockNode->stopActionsByTag(kNotYetTag);
    // A shake stopped halfway leaves the node tilted, so it is set upright before the next.
    clockNode->setRotation(0);
    clockNode->runAction(shake());
}

void RestCue::notYet(stage::Node* tool) {
    playSound(kNotYetSound);
    tool->stopActionsByTag(kNotYetTag);
    tool->setRotation(0);
    tool->runAction(shake());
}

} // namespace shaadi
