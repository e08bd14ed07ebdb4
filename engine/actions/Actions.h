/*
 * Building blocks for changing a node over time, each held and combined through ActionPtr.
 * Composites order or overlap other actions and override advance as well as update, since they
 * have to share out the time of a step. Interval actions hand their length to IntervalAction and
 * override only start and update, where update takes a fraction t rather than seconds. Instant
 * actions put their effect in execute. The free functions at the end return ActionPtr, so calls
 * nest directly inside one another.
 */
#pragma once

#include "actions/Action.h"
#include "core/Color.h"
#include "core/Math.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace stage {

// ---- composition --------------------------------------------------------

// One after the other. Instant actions that follow a finished one run in the
// same step; left-over time carries into the next action.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> actions);
    void start(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    double duration() const override { return duration_; }
    // The reference points into this object, so it is valid only as long as the sequence lives.
    const std::vector<ActionPtr>& actions() const { return actions_; }

private:
    std::vector<ActionPtr> actions_;
    size_t current_ = 0;
    double duration_ = 0;
};

// All at once; done when the longest is done.
class Together : public Action {
public:
    explicit Together(std::vector<ActionPtr> actions);
    void start(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    double duration() const override { return duration_; }
    const std::vector<ActionPtr>& actions() const { return actions_; }

private:
    std::vector<ActionPtr> actions_;
    double duration_ = 0;
    double elapsed_ = 0;
};

// The inner action `times` times (4294967295 is, in effect, for ever);
// periods do not drift, as left-over time carries into the next round. An
// inner action that takes no time runs once per frame rather than spinning.
class Repeat : public Action {
public:
    static constexpr uint32_t kForever = 0xffffffffu;
    // The count still has to be given when forever is true, but endless() then ignores it:
    // Repeat(a, 3, true) is endless.
    Repeat(ActionPtr inner, uint32_t times, bool forever = false);
    void start(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    double duration() const override;
    const ActionPtr& inner() const { return inner_; }
    // Two routes lead here, the flag and the largest count, so test endless() rather than either
    // field alone.
    bool endless() const { return forever_ || times_ == kForever; }

private:
    ActionPtr inner_;
    uint32_t times_;
    bool forever_;
    // As wide as times_, so it can hold whatever count times_ can.
    uint32_t rounds_ = 0;
};

// ---- easing -------------------------------------------------------------

enum class Easing { BackIn, BackOut, BackInOut, ElasticIn, ElasticOut };
// Back and elastic curves leave 0..1 on their way, so an update fed with the result must cope with
// t a little below 0 or above 1.
float ease(Easing curve, float t, float period = 0.3f);

// An interval action that wraps another one, so it can stand wherever an ActionPtr is taken,
// inside a Sequence or even another Ease.
class Ease : public IntervalAction {
public:
    Ease(ActionPtr inner, Easing curve, float period = 0.3f);
    void start(Node* target) override;
    void update(float t) override;
    const ActionPtr& inner() const { return inner_; }

private:
    ActionPtr inner_;
    Easing curve_;
    float period_;
};

// ---- interval actions ---------------------------------------------------

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // Nothing to change on the node: the duration given to the inherited constructor is the whole
    // effect.
    void update(float) override {}
};

class MoveTo : public IntervalAction {
public:
    MoveTo(double d, Vec2 to, bool relative = false) : IntervalAction(d), to_(to), by_(relative) {}
    void start(Node* target) override;
    void update(float t) override;
    // Where the move ends, for a node now at `from`.
    Vec2 endFrom(Vec2 from) const { return by_ ? from + to_ : to_; }

private:
    // to_ is a position when by_ is false and an offset when it is true. With to_ (3, 4) and a
    // node at (10, 5), endFrom gives (3, 4) for an absolute move and (13, 9) for a relative one.
    Vec2 to_, from_, delta_;
    bool by_;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateTo : public IntervalAction {
public:
    // As in MoveTo, one class serves both forms: relative decides whether degrees is an angle to
    // reach or an amount to turn by.
    RotateTo(double d, float degrees, bool relative = false)
        : IntervalAction(d), to_(degrees), by_(relative) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float to_, from_ = 0, delta_ = 0;
    bool by_;
};

class FadeTo : public IntervalAction {
public:
    // Opacity runs from 0 to 255; a larger integer wraps on conversion, so 300 would arrive as 44.
    FadeTo(double d, uint8_t opacity) : IntervalAction(d), to_(opacity) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    uint8_t to_, from_ = 255;
};

class TintTo : public IntervalAction {
public:
    TintTo(double d, Color3B c) : IntervalAction(d), to_(c) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Color3B to_, from_;
};

// Frame animation of a sprite: each image for `delay` seconds; the first
// shows at the first step and the last one stays.
class Animate : public IntervalAction {
public:
    // The base class is initialised before frames_, so the size is read before the vector is moved
    // from; keep it that way round. Four frames at 0.25 s make an action of 1 s, and an empty list
    // makes one of 0 s.
    Animate(std::vector<std::string> frames, double delay)
        : IntervalAction(delay * static_cast<double>(frames.size())), frames_(std::move(frames)) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    std::vector<std::string> frames_;
    // -1 is no index into frames_, so no frame, not even frame 0, counts as already shown at
    // first.
    int shown_ = -1;
};

// ---- instant actions ----------------------------------------------------

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

class SetVisible : public InstantAction {
public:
    // The value is fixed at construction, so showing and hiding need no separate classes.
    explicit SetVisible(bool v) : visible_(v) {}

protected:
    void execute() override;

private:
    bool visible_;
};

class RemoveSelf : public InstantAction {
protected:
    void execute() override;
};

// ---- the short forms the game writes ------------------------------------

ActionPtr delay(double seconds);
// A braced list picks this overload over the vector one. Its elements are const, so the pointers
// are copied out, not moved.
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
// For a list put together at run time, which an initializer_list cannot hold.
ActionPtr sequence(std::vector<ActionPtr> actions);
// Takes only a braced list; a vector built at run time goes to the Together constructor instead.
ActionPtr together(std::initializer_list<ActionPtr> actions);
// The count is unsigned, so -1 turns into 4294967295, which is Repeat::kForever.
ActionPtr repeat(ActionPtr action, uint32_t times);
ActionPtr repeatForever(ActionPtr action);
ActionPtr moveTo(double d, Vec2 to);
// Here the vector is an offset from where the node is, not a destination.
ActionPtr moveBy(double d, Vec2 by);
ActionPtr scaleTo(double d, float s);
ActionPtr scaleTo(double d, float sx, float sy);
ActionPtr rotateTo(double d, float degrees);
ActionPtr rotateBy(double d, float degrees);
ActionPtr fadeIn(double d);
ActionPtr fadeOut(double d);
ActionPtr fadeTo(double d, uint8_t opacity);
ActionPtr tintTo(double d, Color3B color);
ActionPtr animate(std::vector<std::string> frames, double secondsPerFrame);
ActionPtr show();
ActionPtr hide();
ActionPtr removeSelf();
ActionPtr callFunc(std::function<void()> fn);
ActionPtr easeBackIn(ActionPtr a);
ActionPtr easeBackOut(ActionPtr a);
ActionPtr easeBackInOut(ActionPtr a);
// The elastic forms let the caller set the period; the back forms have no such parameter.
ActionPtr easeElasticIn(ActionPtr a, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr a, float period = 0.3f);

} // namespace stage
