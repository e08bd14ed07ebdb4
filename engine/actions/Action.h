#pragma once

#include "core/Ref.h"

namespace stage {

class Node;

// Something a node does over time. The action manager steps it once per
// frame: the first step comes in the first action phase after it was run,
// with that frame's dt; it is done at the first step where its accumulated
// time reaches its duration (within 1e-6 s). Time left over at the end of
// an action in a sequence or a repeat carries into the next one.
class Action : public Ref {
public:
    static constexpr double kEpsilon = 1e-6;

    // Called at the first step: "to" actions take their start values here.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the time left over when the action
    // finished in this step (>= 0), or a negative number while it runs on.
    virtual double advance(double dt) = 0;
    // Sets the state at normalised time t (0 start, 1 end); easings drive
    // their inner action through it.
    virtual void update(float t) = 0;
    virtual double duration() const = 0;

    bool isDone() const { return done_; }
    bool hasStarted() const { return started_; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Stopped: removed from its node (by stopAllActions and the like). A
    // composite stops stepping its children as soon as it is stopped, even
    // from inside a child's call-back.
    void markStopped() { stopped_ = true; }
    bool isStopped() const { return stopped_ || (owner_ && owner_->isStopped()); }
    void setOwner(Action* owner) { owner_ = owner; }

    // Composites run their children again (a repeat's next round).
    void restart() { done_ = false, started_ = false; }
    void finish() { done_ = true; }

private:
    Node* target_ = nullptr;
    Action* owner_ = nullptr;
    bool started_ = false;
    bool done_ = false;
    bool stopped_ = false;
    int tag_ = -1;
};

using ActionPtr = RefPtr<Action>;

// An action with a duration, stepped by accumulating time.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    void start(Node* target) override;
    double advance(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

private:
    double duration_;
    double elapsed_ = 0;
};

// An action that takes no time: it applies itself at its first step.
class InstantAction : public Action {
public:
    double advance(double dt) override;
    void update(float t) override;
    double duration() const override { return 0; }

protected:
    virtual void execute() = 0;
};

} // namespace stage
