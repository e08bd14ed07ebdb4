#include "app/ReducedMotion.h"

#include "actions/Actions.h"
#include "app/GrownUpsChoices.h"
#include "runtime/Director.h"

#include <algorithm>

namespace shaadi {
namespace {

using stage::ActionPtr;

// Moves, scalings, turns and pauses only: what a swing or a pulse is made of.
bool onlyMotion(const stage::Action* a) {
    if (dynamic_cast<const stage::MoveTo*>(a) || dynamic_cast<const stage::ScaleTo*>(a) ||
        dynamic_cast<const stage::RotateTo*>(a) || dynamic_cast<const stage::Delay*>(a))
        return true;
    if (auto* e = dynamic_cast<const stage::Ease*>(a))
        return onlyMotion(e->inner().get());
    if (auto* r = dynamic_cast<const stage::Repeat*>(a))
        return onlyMotion(r->inner().get());
    auto all = [](const std::vector<ActionPtr>& actions) {
        return std::all_of(actions.begin(), actions.end(),
                           [](const ActionPtr& p) { return onlyMotion(p.get()); });
    };
    if (auto* s = dynamic_cast<const stage::Sequence*>(a))
        return all(s->actions());
    if (auto* t = dynamic_cast<const stage::Together*>(a))
        return all(t->actions());
    return false;
}

// Near the edge of the design area, or beyond it: where a flight comes in from.
bool atTheEdge(stage::Vec2 world) {
    constexpr float kMargin = 0.1f;
    return world.x < 768 * kMargin || world.x > 768 * (1 - kMargin) || world.y < 1024 * kMargin ||
           world.y > 1024 * (1 - kMargin);
}

// An eased move, calmed: the same time, the same end, no flight.
class FadeInsteadOfMove : public stage::IntervalAction {
public:
    FadeInsteadOfMove(double duration, stage::Vec2 end, uint8_t opacity, bool comingIn)
        : IntervalAction(duration), end_(end), opacity_(opacity), comingIn_(comingIn) {}

    void start(stage::Node* target) override {
        IntervalAction::start(target);
        if (comingIn_)
            target->setPosition(end_);
    }
    void update(float t) override {
        stage::Node* node = target();
        t = std::clamp(t, 0.0f, 1.0f);
        float shown = t; // coming in: fades in where it lands
        if (!comingIn_) {
            // fades out where it is, then in where it lands
            if (t >= 0.5f)
                node->setPosition(end_);
            shown = t < 0.5f ? 1 - 2 * t : 2 * t - 1;
        }
        node->setOpacity(static_cast<uint8_t>(opacity_ * shown + 0.5f));
    }

private:
    stage::Vec2 end_;
    uint8_t opacity_;
    bool comingIn_;
};

ActionPtr calmed(const ActionPtr& action, stage::Node* target);

// The actions of a sequence or a together, calmed; none left: nothing.
template <class Composite>
ActionPtr calmedComposite(const Composite& composite, const ActionPtr& original,
                          stage::Node* target) {
    std::vector<ActionPtr> kept;
    bool changed = false;
    for (const ActionPtr& child : composite.actions()) {
        ActionPtr c = calmed(child, target);
        changed |= c != child;
        if (c)
            kept.push_back(std::move(c));
    }
    if (!changed)
        return original;
    if (kept.empty())
        return nullptr;
    return stage::make<Composite>(std::move(kept));
}

ActionPtr calmedFlight(const stage::MoveTo& move, double duration, stage::Node* target) {
    const stage::Vec2 from = target->position();
    const stage::Vec2 world = target->parent() ? target->parent()->convertToWorldSpace(from) : from;
    const bool comingIn = atTheEdge(world);
    const uint8_t opacity = target->opacity();
    // Unseen until it fades in, also while a delay before it runs.
    if (comingIn)
        target->setOpacity(0);
    return stage::make<FadeInsteadOfMove>(duration, move.endFrom(from), opacity, comingIn);
}

ActionPtr calmed(const ActionPtr& action, stage::Node* target) {
    const stage::Action* a = action.get();
    if (auto* r = dynamic_cast<const stage::Repeat*>(a))
        return r->endless() && onlyMotion(r->inner().get()) ? nullptr : action;
    if (auto* s = dynamic_cast<const stage::Sequence*>(a))
        return calmedComposite(*s, action, target);
    if (auto* t = dynamic_cast<const stage::Together*>(a))
        return calmedComposite(*t, action, target);
    if (auto* e = dynamic_cast<const stage::Ease*>(a))
        if (auto* move = dynamic_cast<const stage::MoveTo*>(e->inner().get()))
            return calmedFlight(*move, e->duration(), target);
    return action;
}

} // namespace

void installReducedMotion() {
    stage::Director::instance().setActionFilter([](const ActionPtr& action, stage::Node* target) {
        return chosen(kReducedMotionChoice) ? calmed(action, target) : action;
    });
}

} // namespace shaadi
