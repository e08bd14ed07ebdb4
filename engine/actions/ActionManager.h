#pragma once

#include "actions/Action.h"
#include "scene/Node.h"

#include <unordered_map>
#include <vector>

namespace stage {

// Steps every running action once per frame, in the order they were run.
// Keeps each node with pending actions alive. Actions of a node that is not
// running (a scene still being built, a node not yet added) wait, paused.
class ActionManager {
public:
    void add(const ActionPtr& action, Node* target, bool paused);
    void remove(Action* action);
    void removeAllFromTarget(Node* target);
    void removeByTag(int tag, Node* target);
    size_t count(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // The action phase of a frame. Actions run during it take their first
    // step in the next frame's phase.
    void update(double dt);
    void clear();

private:
    struct Entry {
        RefPtr<Node> target;
        std::vector<ActionPtr> actions;
        bool paused = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void prune();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> index_;
    std::vector<std::pair<Node*, ActionPtr>> snapshot_;
    bool stepping_ = false;
};

} // namespace stage
