/*
 * Keeps one list of jobs and walks it twice a frame, once for per-frame work and once for timers.
 * A job is known by its node and key, the empty key standing for the node's update(). Stopping a
 * job marks it, which hides it from lookups at once; it leaves the list after the walk, or
 * immediately when none is under way. beginFrame() must come before both walks, because its frame
 * number holds back jobs added during the frame.
 */
#include "runtime/Scheduler.h"

#include "actions/Action.h"

#include <algorithm>
#include <cmath>

namespace stage {

Scheduler::Job* Scheduler::find(const Node* target, const std::string& key) {
    for (auto& j : jobs_)
        if (!j->removed && j->target.get() == target && j->key == key)
            return j.get();
    return nullptr;
}

const Scheduler::Job* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto& j : jobs_)
        if (!j->removed && j->target.get() == target && j->key == key)
            return j.get();
    return nullptr;
}

void Scheduler::add(Job job) {
    // A job marked as removed is not found, so a callback can stop work and start it again under
    // the same key.
    if (find(job.target.get(), job.key))
        return;
    job.addedFrame = frame_;
    jobs_.push_back(std::make_shared<Job>(std::move(job)));
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    Job j;
    j.target = target;
    j.paused = paused;
    add(std::move(j));
}

void Scheduler::unscheduleUpdate(Node* target) {
    unschedule(target, "");
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    Job j;
    j.target = target;
    j.key = key;
    j.callback = std::move(callback);
    j.interval = std::max(0.0f, interval);
    j.delay = std::max(0.0f, delay);
    j.delayDone = delay <= 0;
    j.forever = repeat == Node::kRepeatForever;
    j.repeatsLeft = repeat;
    j.paused = paused;
    add(std::move(j));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Job* j = find(target, key))
        j->removed = true;
    if (!running_)
        prune();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAllFor(Node* target) {
    for (auto& j : jobs_)
        if (j->target.get() == target)
            j->removed = true;
    if (!running_)
        prune();
}

void Scheduler::pauseTarget(Node* target) {
    for (auto& j : jobs_)
        if (j->target.get() == target)
            j->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& j : jobs_)
        if (j->target.get() == target)
            j->paused = false;
}

static bool isPerFrame(const auto& j) {
    // A zero interval with a delay belongs to the timers, since the delay has to be counted first.
    return j.key.empty() || (j.interval <= 0 && j.delay <= 0);
}

void Scheduler::beginFrame() {
    ++frame_;
}

void Scheduler::runJobs(double dt, bool perFrame) {
    running_ = true;
    // The copy shares the jobs themselves, so they stay alive, and one that an earlier callback
    // removed or paused is still skipped.
    const auto jobs = jobs_; // callbacks may add or remove jobs
    for (auto& jp : jobs) {
        Job& j = *jp;
        // Work scheduled during this frame starts counting with the next one.
        if (j.removed || j.paused || j.addedFrame >= frame_ || isPerFrame(j) != perFrame)
            continue;
        // Holds the node through its own callback.
        RefPtr<Node> keep = j.target;
        if (j.key.empty()) {
            j.target->update(static_cast<float>(dt));
            continue;
        }
        double due = dt;
        if (!perFrame) {
            j.elapsed += dt;
            due = j.delayDone || j.delay <= 0 ? j.interval : j.delay;
            if (j.elapsed < due - Action::kEpsilon)
                continue;
            j.delayDone = true;
            // With interval 0.5, a frame that brings elapsed to 1.7 leaves 1.2 here and 0.2 after
            // fmod: one call, and the rhythm is kept.
            j.elapsed -= due;
            if (j.interval > 0 && j.elapsed >= j.interval)
                j.elapsed = std::fmod(j.elapsed, j.interval); // a late frame fires once
        }
        // repeatsLeft counts the calls after the first: repeat 2 fires with 2, 1 and 0 left, three
        // times in all. The job is marked before its last call, so that call may schedule the key
        // anew.
        if (!j.forever) {
            if (j.repeatsLeft == 0)
                j.removed = true;
            else
                --j.repeatsLeft;
        }
        if (j.callback)
            j.callback(static_cast<float>(due));
    }
    running_ = false;
    prune();
}

void Scheduler::runUpdates(double dt) {
    runJobs(dt, true);
}

void Scheduler::runTimers(double dt) {
    runJobs(dt, false);
}

void Scheduler::prune() {
    std::erase_if(jobs_, [](const auto& j) {
        if (!j->removed)
            return false;
        // Released at the end of the frame, never inside a callback.
        j->target->retain();
        j->target->autorelease();
        return true;
    });
}

void Scheduler::clear() {
    for (auto& j : jobs_)
        j->removed = true;
    prune();
}

} // namespace stage
