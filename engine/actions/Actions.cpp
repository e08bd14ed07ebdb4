/*
 * Implements the composites, the easing curves and the single actions, then the short functions
 * that build them. Actions are driven in two ways: advance feeds in seconds and passes left-over
 * time along, while update sets the state for a normalised time, which is how Ease drives whatever
 * it wraps. Start values are read from the node in start, so a child must be started only when its
 * turn comes. Composites own their children and check after stepping one whether its call-back has
 * stopped them.
 */
#include "actions/Actions.h"

#include "scene/Node.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace stage {

// ---- Sequence -----------------------------------------------------------

Sequence::Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
    // The owner link lets a child see that the whole sequence was stopped. The total is fixed
    // here, so one endless child makes it infinite.
    for (auto& a : actions_) {
        a->setOwner(this);
        duration_ += a->duration();
    }
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    // Only the flags are cleared. Each child starts when it is reached, and so reads the node as
    // the child before it left it.
    for (auto& a : actions_)
        a->restart();
}

double Sequence::advance(double dt) {
    double remaining = dt;
    // With children of 0.1 s and 0.5 s and a step of 0.25 s, the first returns 0.15, the second
    // uses that up in the same step and returns a negative number, and current_ stays at 1.
    while (current_ < actions_.size()) {
        Action* a = actions_[current_].get();
        if (!a->hasStarted())
            a->start(target());
        const double left = a->advance(remaining);
        if (isStopped() || left < 0)
            return -1;
        ++current_;
        remaining = left;
    }
    finish();
    return remaining;
}

// Under an easing the time may leave [0, 1]: back and elastic curves swing
// before the start and past the end. The swing before the start belongs to
// the first action that takes time, the swing past the end to the last one,
// which finishes only at the end itself (exactly 1). Instant actions run when
// the time reaches them: those in front at once, those at the back only at
// the end, so a call-back after an eased move waits for it to settle.
void Sequence::update(float t) {
    const double now = t * duration_;
    const bool atEnd = t == 1.0f;
    double begin = 0;
    // Each call walks from the first child. With two children of 1 s and t = 0.75, now is 1.5: the
    // first is brought to its end and the second gets 0.5.
    for (auto& a : actions_) {
        const double d = a->duration();
        const bool first = d > 0 && begin == 0;
        const bool last = d > 0 && begin + d >= duration_ - kEpsilon;
        const bool swinging = (first && now < 0) || (last && now > duration_ && !atEnd);
        if (!swinging && std::max(now, 0.0) < begin) // not reached yet
            break;
        if (!a->hasStarted())
            a->start(target());
        if (!swinging && (d <= 0 || now >= begin + d - kEpsilon)) {
            // Children passed in an earlier call are met again on this walk; the done flag keeps
            // their call-backs from running twice.
            if (!a->isDone()) {
                a->update(1);
                a->finish();
            }
            if (isStopped())
                return;
            // Durations are added in the same order as in the constructor, so at t = 1 begin
            // matches now exactly and the instant actions at the back are reached.
            begin += d;
            continue;
        }
        // For the last of two 1 s children, t = 1.1 gives (2.2 - 1) / 1 = 1.2, and the child is
        // left unfinished.
        a->update(static_cast<float>((now - begin) / d));
        break;
    }
}

// ---- Together -----------------------------------------------------------

Together::Together(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
    for (auto& a : actions_) {
        a->setOwner(this);
        duration_ = std::max(duration_, a->duration());
    }
}

void Together::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    for (auto& a : actions_)
        a->restart();
}

double Together::advance(double dt) {
    elapsed_ += dt;
    bool all = true;
    for (auto& a : actions_) {
        if (a->isDone())
            continue;
        if (!a->hasStarted())
            a->start(target());
        // The child's own left-over time is dropped; what is handed on comes from elapsed_ and the
        // longest duration. Children of 0.2 s and 0.5 s after 0.6 s leave 0.1 s.
        a->advance(dt);
        if (isStopped())
            return -1;
        all = all && a->isDone();
    }
    if (!all)
        return -1;
    finish();
    return std::max(0.0, elapsed_ - duration_);
}

void Together::update(float t) {
    // The longest actions carry an easing's swing past the end; the shorter
    // ones have ended by then and stay at their end.
    const double now = t * duration_;
    // With children of 1 s and 2 s and t = 0.75, now is 1.5: the short one is held at 1 and the
    // long one gets 0.75. The longest receives t itself, so an exact 1 reaches it unrounded.
    for (auto& a : actions_) {
        if (!a->hasStarted())
            a->start(target());
        const double d = a->duration();
        if (d <= 0)
            a->update(1);
        else if (d >= duration_ - kEpsilon)
            a->update(t);
        else
            a->update(static_cast<float>(std::min(1.0, now / d)));
    }
}

// ---- Repeat -------------------------------------------------------------

Repeat::Repeat(ActionPtr inner, uint32_t times, bool forever)
    : inner_(std::move(inner)), times_(times), forever_(forever) {
    inner_->setOwner(this);
}

void Repeat::start(Node* target) {
    Action::start(target);
    rounds_ = 0;
    inner_->restart();
}

double Repeat::duration() const {
    // Carries over into an enclosing Sequence or Together, whose duration becomes infinite as
    // well.
    if (forever_)
        return std::numeric_limits<double>::infinity();
    return inner_->duration() * times_;
}

double Repeat::advance(double dt) {
    double remaining = dt;
    // An inner action of 0.4 s given a step of 1 s completes two rounds here and begins the third
    // with the remaining 0.2 s.
    for (;;) {
        if (!inner_->hasStarted())
            inner_->start(target());
        const double left = inner_->advance(remaining);
        if (isStopped() || left < 0)
            return -1;
        ++rounds_;
        if (!forever_ && rounds_ >= times_) {
            finish();
            return left;
        }
        // Must come before the return below, or the next frame would step an inner action that is
        // already done.
        inner_->restart();
        if (inner_->duration() <= 0)
            return -1; // the next round comes with the next frame
        remaining = left;
    }
}

void Repeat::update(float t) {
    const double d = inner_->duration();
    if (forever_ || d <= 0) {
        inner_->update(t);
        return;
    }
    const double now = t * duration();
    // Three rounds of 1 s at t = 0.5 give now = 1.5, so round 1 at 0.5. At t = 1 the floor is 3,
    // which the clamp brings back to round 2, the last.
    const auto round = static_cast<uint32_t>(
        std::clamp(std::floor(now / d), 0.0, static_cast<double>(times_ - 1)));
    // Rounds jumped over in one call are still brought to their end and restarted one by one, so
    // relative moves add up and call-backs are not lost.
    while (rounds_ < round) {
        if (!inner_->hasStarted())
            inner_->start(target());
        inner_->update(1);
        inner_->restart();
        ++rounds_;
    }
    if (!inner_->hasStarted())
        inner_->start(target());
    // An easing's swing: before the start in the first round, past the end
    // in the last; only the end itself (exactly 1) finishes the last round.
    inner_->update(t == 1.0f ? 1.0f : static_cast<float>((now - round * d) / d));
}

// ---- easing -------------------------------------------------------------

float ease(Easing curve, float tf, float period) {
    if (tf <= 0)
        return 0;
    // The exact 1 matters: moves, scales, rotations and the composites compare with 1.0f to know
    // they have reached the end.
    if (tf >= 1)
        return 1;
    const double t = tf;
    const double s = 1.70158;
    const double pi = std::numbers::pi;
    switch (curve) {
    case Easing::BackIn:
        // Dips below zero first: t = 0.5 gives about -0.088.
        return static_cast<float>(t * t * ((s + 1) * t - s));
    // BackIn mirrored, 1 - BackIn(1 - t), so t = 0.5 gives about 1.088, past the target.
    case Easing::BackOut: {
        const double u = t - 1;
        return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
    }
    // Half a curve in each half of the time; both meet at 0.5 when t is 0.5.
    case Easing::BackInOut: {
        const double s2 = s * 1.525;
        const double t2 = t * 2;
        if (t2 < 1)
            return static_cast<float>((t2 * t2 * ((s2 + 1) * t2 - s2)) / 2);
        const double v = t2 - 2;
        return static_cast<float>((v * v * ((s2 + 1) * v + s2) + 2) / 2);
    }
    case Easing::ElasticIn: {
        // The shift of a quarter period puts the sine at -1 when t is 1, so the curve arrives at
        // 1. In ElasticOut the same shift makes it leave from 0.
        const double p = period, q = p / 4;
        return static_cast<float>(-std::pow(2.0, 10 * (t - 1)) *
                                  std::sin((t - 1 - q) * 2 * pi / p));
    }
    case Easing::ElasticOut: {
        const double p = period, q = p / 4;
        return static_cast<float>(std::pow(2.0, -10 * t) * std::sin((t - q) * 2 * pi / p) + 1);
    }
    }
    return tf;
}

// The base is initialised before the members, so the duration is read before inner is moved from.
Ease::Ease(ActionPtr inner, Easing curve, float period)
    : IntervalAction(inner->duration()), inner_(std::move(inner)), curve_(curve), period_(period) {
    inner_->setOwner(this);
}

void Ease::start(Node* target) {
    IntervalAction::start(target);
    inner_->restart();
    // Started by hand because the inner action's advance is never called; only update reaches it.
    inner_->start(target);
}

void Ease::update(float t) {
    inner_->update(ease(curve_, t, period_));
}

// ---- interval actions ---------------------------------------------------

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->position();
    // For a relative move to_ already is the offset. As from_ is read at each start, a repeated
    // moveBy goes on from where the last round ended.
    delta_ = by_ ? to_ : to_ - from_;
}

// The time given is an easing's value, which passes 1 while back and elastic
// curves swing past the target; only the end of the action's time gives
// exactly 1, and only then does the move land on its target.
void MoveTo::update(float t) {
    target()->setPosition(t == 1.0f && !by_ ? to_ : from_ + delta_ * t);
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    // Sets the target values themselves, so float rounding in the sum below cannot leave the scale
    // slightly off.
    if (t == 1.0f) {
        target()->setScale(toX_, toY_);
        return;
    }
    target()->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->rotation();
    // A relative turn keeps its full size: 720 degrees makes two whole turns.
    if (by_) {
        delta_ = to_;
        return;
    }
    // The shortest way: the difference is taken in (-180, 180].
    float diff = std::fmod(to_ - from_, 360.0f);
    // From 350 to 10 the remainder is -340, which becomes +20, so the node turns forward through
    // 360.
    if (diff > 180)
        diff -= 360;
    if (diff <= -180)
        diff += 360;
    delta_ = diff;
}

void RotateTo::update(float t) {
    // Going from 350 to 10 the sum would end at 370; the angle asked for is stored instead.
    if (t == 1.0f && !by_) {
        target()->setRotation(to_);
        return;
    }
    target()->setRotation(from_ + delta_ * t);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->opacity();
}

// Opacity and colour have no room past their ends: an easing that swings
// beyond them stays at 0 or 255 rather than wrapping round.
static uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    const float v = static_cast<float>(a) + (static_cast<float>(b) - a) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void FadeTo::update(float t) {
    target()->setOpacity(lerpByte(from_, to_, t));
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->color();
}

void TintTo::update(float t) {
    target()->setColor(
        {lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // No index matches -1, so the first image is set again on every run, even after a repeat's
    // last round.
    shown_ = -1;
}

void Animate::update(float t) {
    if (frames_.empty())
        return;
    const int n = static_cast<int>(frames_.size());
    // Four frames at t = 0.5 give index 2; t = 1 gives 4, clamped to 3 so the last image stays.
    const int index = std::clamp(static_cast<int>(std::floor(t * n)), 0, n - 1);
    if (index == shown_)
        return;
    shown_ = index;
    // On a node that is not a Sprite the time passes and no image changes.
    if (auto* sprite = dynamic_cast<Sprite*>(target()))
        sprite->setImage(frames_[static_cast<size_t>(index)]);
}

// ---- instant actions ----------------------------------------------------

void CallFunc::execute() {
    // Calling an empty std::function would throw.
    if (fn_)
        fn_();
}

void SetVisible::execute() {
    target()->setVisible(visible_);
}

void RemoveSelf::execute() {
    // While the manager is stepping, its entry still holds a reference to the node, so the node
    // outlives this call.
    target()->removeFromParent();
}

// ---- short forms --------------------------------------------------------

ActionPtr delay(double s) {
    return make<Delay>(s);
}
ActionPtr sequence(std::initializer_list<ActionPtr> a) {
    // Copies the pointers, as the elements of an initializer list are const and cannot be moved
    // out.
    return make<Sequence>(std::vector(a));
}
ActionPtr sequence(std::vector<ActionPtr> a) {
    return make<Sequence>(std::move(a));
}
ActionPtr together(std::initializer_list<ActionPtr> a) {
    return make<Together>(std::vector(a));
}
ActionPtr repeat(ActionPtr a, uint32_t times) {
    return make<Repeat>(std::move(a), times);
}
ActionPtr repeatForever(ActionPtr a) {
    // The flag makes it endless; with it set, the count is not tested.
    return make<Repeat>(std::move(a), Repeat::kForever, true);
}
ActionPtr moveTo(double d, Vec2 to) {
    return make<MoveTo>(d, to);
}
ActionPtr moveBy(double d, Vec2 by) {
    // The offset travels in the target's place, marked as relative.
    return make<MoveTo>(d, by, true);
}
ActionPtr scaleTo(double d, float s) {
    return make<ScaleTo>(d, s, s);
}
ActionPtr scaleTo(double d, float sx, float sy) {
    return make<ScaleTo>(d, sx, sy);
}
ActionPtr rotateTo(double d, float deg) {
    return make<RotateTo>(d, deg);
}
ActionPtr rotateBy(double d, float deg) {
    return make<RotateTo>(d, deg, true);
}
ActionPtr fadeIn(double d) {
    return make<FadeTo>(d, uint8_t{255});
}
ActionPtr fadeOut(double d) {
    return make<FadeTo>(d, uint8_t{0});
}
ActionPtr fadeTo(double d, uint8_t o) {
    return make<FadeTo>(d, o);
}
ActionPtr tintTo(double d, Color3B c) {
    return make<TintTo>(d, c);
}
ActionPtr animate(std::vector<std::string> f, double s) {
    return make<Animate>(std::move(f), s);
}
ActionPtr show() {
    return make<SetVisible>(true);
}
ActionPtr hide() {
    return make<SetVisible>(false);
}
ActionPtr removeSelf() {
    return make<RemoveSelf>();
}
ActionPtr callFunc(std::function<void()> fn) {
    return make<CallFunc>(std::move(fn));
}
ActionPtr easeBackIn(ActionPtr a) {
    return make<Ease>(std::move(a), Easing::BackIn);
}
ActionPtr easeBackOut(ActionPtr a) {
    return make<Ease>(std::move(a), Easing::BackOut);
}
ActionPtr easeBackInOut(ActionPtr a) {
    return make<Ease>(std::move(a), Easing::BackInOut);
}
ActionPtr easeElasticIn(ActionPtr a, float p) {
    return make<Ease>(std::move(a), Easing::ElasticIn, p);
}
ActionPtr easeElasticOut(ActionPtr a, float p) {
    return make<Ease>(std::move(a), Easing::ElasticOut, p);
}

} // namespace stage
