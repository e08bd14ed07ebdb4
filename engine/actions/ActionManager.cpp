/*
 * Holds one entry per node, with its actions and a pause flag, and steps them once per frame.
 * update works from a snapshot taken before the first step, so call-backs may add, remove or pause
 * actions while it runs. index_ maps a node to its position in entries_ and has to be rebuilt
 * whenever entries move. Emptied entries are dropped by prune, which waits until stepping is over.
 */
#include "actions/ActionManager.h"

#include <algorithm>

namespace stage {

// The pointer is into entries_, so it holds only until an entry is added or pruned.
ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void ActionManager::add(const ActionPtr& action, Node* target, bool paused) {
    if (!action || !target)
        return;
    Entry* e = find(target);
    if (!e) {
        index_[target] = entries_.size();
        entries_.push_back({RefPtr<Node>(target), {}, paused});
        e = &entries_.back();
    }
    // For a node that already has an entry the paused argument is ignored; the entry's own flag
    // stands.
    e->actions.push_back(action);
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_) {
        auto it = std::find_if(e.actions.begin(), e.actions.end(),
                               [action](const ActionPtr& a) { return a.get() == action; });
        if (it != e.actions.end()) {
            (*it)->markStopped();
            e.actions.erase(it);
            return;
        }
    }
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (Entry* e = find(target)) {
        for (auto& a : e->actions)
            a->markStopped();
        e->actions.clear();
    }
    // During stepping the empty entry stays, as its reference keeps the snapshot's raw node
    // pointer valid.
    if (!stepping_)
        prune();
}

void ActionManager::removeByTag(int tag, Node* target) {
    if (Entry* e = find(target)) {
        std::erase_if(e->actions, [tag](const ActionPtr& a) {
            if (a->tag() != tag)
                return false;
            a->markStopped();
            return true;
        });
    }
}

size_t ActionManager::count(const Node* target) const {
    const Entry* e = find(target);
    return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target))
        e->paused = false;
}

void ActionManager::update(double dt) {
    snapshot_.clear();
    for (auto& e : entries_)
        if (!e.paused)
            for (auto& a : e.actions)
                snapshot_.emplace_back(e.target.get(), a);
    stepping_ = true;
    for (auto& [target, action] : snapshot_) {
        if (action->isStopped())
            continue;
        // Looked up afresh for each action, since an earlier call-back may have grown entries_ or
        // paused this node.
        const Entry* e = find(target);
        if (!e || e->paused)
            continue;
        if (!action->hasStarted())
            action->start(target);
        action->advance(dt);
        // An action stopped during its own step has already left its entry.
        if (action->isDone() && !action->isStopped())
            remove(action.get());
    }
    stepping_ = false;
    snapshot_.clear();
    prune();
}

void ActionManager::prune() {
    if (std::none_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return e.actions.empty(); }))
        return;
    std::vector<Entry> kept;
    kept.reserve(entries_.size());
    for (auto& e : entries_) {
        if (e.actions.empty()) {
            // Released at the end of the frame, never inside a callback.
            e.target->retain();
            e.target->autorelease();
        } else {
            kept.push_back(std::move(e));
        }
    }
    entries_ = std::move(kept);
    // Dropping entries shifts the later ones down, so every stored position is recomputed.
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        index_[entries_[i].target.get()] = i;
}

void ActionManager::clear() {
    for (auto& e : entries_)
        for (auto& a : e.actions)
            a->markStopped();
    entries_.clear();
    index_.clear();
}

} // namespace stage
