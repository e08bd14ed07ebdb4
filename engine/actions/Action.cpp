/*
 * Turns frame time into the normalised time that update takes, and hands back the time left over
 * so a composite can pass it on.
 */
#include "actions/Action.h"

#include <algorithm>

namespace stage {

void Action::start(Node* target) {
    target_ = target;
    started_ = true;
    done_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
    elapsed_ += dt;
    const bool reached = elapsed_ >= duration_ - kEpsilon;
    update(reached || duration_ == 0 ? 1.0f : static_cast<float>(elapsed_ / duration_));
    if (!reached)
        return -1;
    finish();
    // Finishing within kEpsilon can leave this slightly negative, which a caller would read as
    // still running.
    return std::max(0.0, elapsed_ - duration_);
}

double InstantAction::advance(double dt) {
    update(1);
    finish();
    return dt;
}

void InstantAction::update(float) {
    if (!isDone())
        execute();
}

} // namespace stage
