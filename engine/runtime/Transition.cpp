/*
 * Runs the clock of a fade between two scenes and derives from it which scene shows and how opaque
 * the colour is. When the time is up, update hands the fade to Director once.
 */
#include "runtime/Transition.h"

#include "actions/Action.h"
#include "runtime/Director.h"

#include <algorithm>
#include <cmath>

namespace stage {

TransitionFade::TransitionFade(double seconds, RefPtr<Scene> incoming, Color3B color)
    : in_(std::move(incoming)), duration_(std::max(0.0, seconds)), color_(color) {}

RefPtr<TransitionFade> TransitionFade::create(double seconds, RefPtr<Scene> incoming,
                                              Color3B color) {
    return RefPtr<TransitionFade>::adopt(new TransitionFade(seconds, std::move(incoming), color));
}

void TransitionFade::update(float dt) {
    if (finishing_)
        return;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - Action::kEpsilon) {
        // Set before the call, so that a further update cannot finish the fade twice.
        finishing_ = true;
        Director::instance().finishTransition(this);
    }
}

Scene* TransitionFade::shownScene() const {
    return elapsed_ < duration_ / 2 && out_ ? out_.get() : in_.get();
}

uint8_t TransitionFade::colorOpacity() const {
    if (duration_ <= 0)
        return 0;
    const double half = duration_ / 2;
    // Rises from 0 to 1, then falls back: in a 1 s fade, 0.25 s and 0.75 s both give 0.5, returned
    // as 128.
    const double k = elapsed_ < half ? elapsed_ / half : 1.0 - (elapsed_ - half) / half;
    return static_cast<uint8_t>(std::lround(std::clamp(k, 0.0, 1.0) * 255));
}

} // namespace stage
