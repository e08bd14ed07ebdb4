#pragma once

#include "actions/Action.h"

namespace stage {

// Moves a progress bar's percentage to a value over time.
class ProgressTo : public IntervalAction {
public:
    ProgressTo(double duration, float percent) : IntervalAction(duration), to_(percent) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float to_;
    float from_ = 0;
};

ActionPtr progressTo(double seconds, float percent);

} // namespace stage
