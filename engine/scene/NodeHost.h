#pragma once

#include "core/Math.h"
#include "core/Ref.h"

#include <cstddef>
#include <functional>
#include <string>

namespace stage {

class Action;
class Node;

// What a node hands on to the runtime that shows it: its actions, its
// per-frame update and timers, the end of its listeners, and the size of the
// screen that layers and scenes fill.
//
// Why a page of its own: scene/ lies below the runtime. The director
// (runtime/) owns the action manager, the scheduler and the event
// dispatcher, and installs itself here while it exists; nodes know only this
// interface, so the dependencies point one way (the runtime knows the nodes,
// the nodes never reach the director), and a node can be made, placed and
// measured where no runtime exists. A node passes along whether it is
// running, so that its work waits, paused, until it enters the shown graph.
class NodeHost {
public:
    virtual ~NodeHost() = default;

    // Actions, stepped once per frame in the order they were run.
    virtual void runAction(const RefPtr<Action>& action, Node* target, bool paused) = 0;
    virtual void stopAction(Action* action) = 0;
    virtual void stopAllActions(Node* target) = 0;
    virtual void stopActionsByTag(Node* target, int tag) = 0;
    virtual size_t runningActions(const Node* target) const = 0;

    // The per-frame update (Node::update) and named callbacks.
    virtual void scheduleUpdate(Node* target, bool paused) = 0;
    virtual void unscheduleUpdate(Node* target) = 0;
    virtual void schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                          float interval, unsigned repeat, float delay, bool paused) = 0;
    virtual void unschedule(const Node* target, const std::string& key) = 0;
    virtual bool isScheduled(const Node* target, const std::string& key) const = 0;
    virtual void unscheduleAll(Node* target) = 0;

    // A node entering the shown graph (its actions and timers go on) or
    // leaving it (they wait, paused).
    virtual void resumeWork(Node* target) = 0;
    virtual void pauseWork(Node* target) = 0;
    // A node being destroyed: its listeners go with it.
    virtual void forgetListenersOf(Node* node) = 0;

    // What a full-screen layer or scene covers: the visible design area.
    virtual Size visibleSize() const = 0;
    // The frame's pixels per design point on each axis (0.70 x 0.94 in the
    // default window): what a canvas holding the frame's pixels is made at.
    virtual Vec2 framePixelsPerPoint() const = 0;
};

// The design area of the framework until the game sets its own.
inline constexpr Size kDefaultDesignSize{768, 1024};

// The installed host. While none is, a stand-in takes the calls: nothing
// would ever run a node's work, so it is dropped (and logged), and layers
// cover the default design area. The runtime is made first (the director,
// at launch) and nodes are given work afterwards.
NodeHost& nodeHost();
// The runtime installs itself when it is made and removes itself (null)
// when it goes.
void setNodeHost(NodeHost* host);

} // namespace stage
