#include "actions/ProgressTo.h"

#include "scene/ProgressBar.h"

namespace stage {

void ProgressTo::start(Node* target) {
    IntervalAction::start(target);
    if (auto* bar = dynamic_cast<ProgressBar*>(target))
        from_ = bar->percentage();
}

void ProgressTo::update(float t) {
    // On any other node the action just takes its time.
    // The bar keeps its percentage within 0..100, so an easing that swings
    // past an end stays there; the end of the time lands on the target.
    if (auto* bar = dynamic_cast<ProgressBar*>(target()))
        bar->setPercentage(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
}

ActionPtr progressTo(double seconds, float percent) {
    return make<ProgressTo>(seconds, percent);
}

} // namespace stage
