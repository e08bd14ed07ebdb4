#pragma once

#include "scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

// Per-frame updates, then timers, once per frame. Work of a node that is not
// running waits, paused; the scheduler keeps the node alive while it has
// work. Starting something that already runs changes nothing; anything may
// be started or stopped from inside a callback.
class Scheduler {
public:
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    // interval 0: every frame (counted with the per-frame updates).
    void schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllFor(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Per-frame updates of this frame.
    // Called at the start of every frame.
    void beginFrame();
    void runUpdates(double dt);
    // Timers of this frame: a timer fires at the first frame at which its
    // time has come (within 1e-6 s); a late frame fires a repeating timer
    // once, not in a burst.
    void runTimers(double dt);
    void clear();

private:
    struct Job {
        RefPtr<Node> target;
        std::string key; // empty: the node's update()
        std::function<void(float)> callback;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeatsLeft = 0;
        bool forever = true;
        bool delayDone = false;
        bool paused = false;
        bool removed = false;
        uint64_t addedFrame = 0;
    };
    Job* find(const Node* target, const std::string& key);
    const Job* find(const Node* target, const std::string& key) const;
    void add(Job job);
    void runJobs(double dt, bool perFrame);
    void prune();

    std::vector<std::shared_ptr<Job>> jobs_;
    bool running_ = false;
    uint64_t frame_ = 0;
};

} // namespace stage
