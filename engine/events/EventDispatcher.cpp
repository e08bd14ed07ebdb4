/*
 * Routes touches, keys and typed text to listeners attached to nodes. Touches and keys are offered
 * to the overlay tree and then to the scene tree, sorted so that the node drawn last is asked
 * first. The claimers of a touch are remembered from touchBegan until touchEnded or
 * touchCancelled, and moves go to them alone. Typed text skips that ordering and goes to the node
 * holding the keyboard. Callbacks may change the registrations, so each delivery walks a separate
 * list and tests the listener's node again before calling it.
 */
#include "events/EventDispatcher.h"

#include "scene/DrawOrder.h"
#include "scene/Node.h"
#include "services/Keyboard.h"
#include "services/Services.h"

#include <algorithm>
#include <unordered_map>

namespace stage {

void EventDispatcher::addListener(const RefPtr<EventListener>& listener, Node* node) {
    // A listener already registered stays with its first node; it must be removed before it can be
    // added to another.
    if (!listener || listener->registered_ || !node)
        return;
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    std::erase_if(listeners_, [listener](const auto& l) {
        if (l.get() != listener)
            return false;
        l->registered_ = false;
        return true;
    });
    std::erase_if(claimers_, [listener](const auto& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersFor(Node* node) {
    std::erase_if(listeners_, [node](const auto& l) {
        if (l->node_ != node)
            return false;
        l->registered_ = false;
        // Deliveries under way hold their own lists, so clearing node_ is what makes them pass
        // over this listener.
        l->node_ = nullptr;
        return true;
    });
    // The loop above has already set node_ to null on the listeners it removed, hence the test for
    // null as well as for the node.
    std::erase_if(claimers_,
                  [node](const auto& l) { return l->node() == nullptr || l->node() == node; });
    if (node == textHolder_)
        releaseKeyboard();
}

void EventDispatcher::clear() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    claimers_.clear();
    claimedByOverlay_ = false;
    if (textHolder_)
        releaseKeyboard();
}

// The listeners of type L under root whose node runs, topmost first.
template <typename L> std::vector<RefPtr<L>> EventDispatcher::ordered(Node* root) const {
    std::vector<RefPtr<L>> out;
    if (!root || listeners_.empty())
        return out;
    // The rank is the node's place in drawing order, so a higher rank lies nearer the top. Nodes
    // that drawOrder does not return get no rank, and their listeners are left out.
    std::unordered_map<const Node*, size_t> rank;
    const auto order = drawOrder(root);
    for (size_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    std::vector<std::pair<size_t, RefPtr<L>>> found;
    for (auto& l : listeners_) {
        auto* typed = dynamic_cast<L*>(l.get());
        if (!typed || !l->node_ || !l->node_->isRunning())
            continue;
        if (auto it = rank.find(l->node_); it != rank.end())
            found.emplace_back(it->second, RefPtr<L>(typed));
    }
    // The sort is stable so that several listeners of one node are asked in the order they were
    // added.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

bool EventDispatcher::beginIn(Node* root, Touch& touch) {
    for (auto& l : ordered<TouchListener>(root)) {
        if (!l->isEnabled() || !l->onBegan || !l->node() || !l->node()->isRunning())
            continue;
        if (l->onBegan(touch)) {
            claimers_.push_back(l);
            if (l->swallowTouches)
                break;
        }
    }
    // touchBegan empties claimers_ before asking the overlay, so after that first call this tells
    // whether the overlay claimed the touch.
    return !claimers_.empty();
}

void EventDispatcher::touchBegan(Touch& touch) {
    claimers_.clear();
    claimedByOverlay_ = beginIn(overlay_, touch);
    // One claim in the overlay keeps the whole scene from being asked, even when the claiming
    // listener does not swallow.
    if (!claimedByOverlay_ && enabled_)
        beginIn(scene_, touch);
}

void EventDispatcher::forClaimers(Touch& touch, void (*call)(TouchListener&, Touch&)) {
    if (!enabled_ && !claimedByOverlay_)
        return; // moves and the end of a claimed touch are dropped while disabled
    // A callback may remove listeners and so change claimers_; the copy keeps the loop valid and
    // the listeners alive.
    const auto claimers = claimers_;
    for (auto& l : claimers)
        if (l->isEnabled() && l->node() && l->node()->isRunning())
            call(*l, touch);
}

void EventDispatcher::touchMoved(Touch& touch) {
    forClaimers(touch, [](TouchListener& l, Touch& t) {
        if (l.onMoved)
            l.onMoved(t);
    });
}

void EventDispatcher::touchEnded(Touch& touch) {
    forClaimers(touch, [](TouchListener& l, Touch& t) {
        if (l.onEnded)
            l.onEnded(t);
    });
    // The claims end here even when forClaimers told nobody because the dispatch is disabled.
    claimers_.clear();
    claimedByOverlay_ = false;
}

void EventDispatcher::touchCancelled(Touch& touch) {
    forClaimers(touch, [](TouchListener& l, Touch& t) {
        if (l.onCancelled)
            l.onCancelled(t);
    });
    claimers_.clear();
    claimedByOverlay_ = false;
}

// The call returns whether the listener has a handler for this event, and only then can it
// swallow. One with swallowKeys and just onPressed stops presses but lets releases through.
template <typename F>
static void deliverKey(const std::vector<RefPtr<KeyListener>>& ls, F call, bool& swallowed) {
    for (auto& l : ls) {
        if (!l->isEnabled() || !l->node() || !l->node()->isRunning())
            continue;
        if (call(*l) && l->swallowKeys) {
            swallowed = true;
            return;
        }
    }
}

void EventDispatcher::keyPressed(KeyCode code) {
    bool swallowed = false;
    auto call = [code](KeyListener& l) {
        if (l.onPressed)
            l.onPressed(code);
        return static_cast<bool>(l.onPressed);
    };
    deliverKey(ordered<KeyListener>(overlay_), call, swallowed);
    if (!swallowed && enabled_)
        deliverKey(ordered<KeyListener>(scene_), call, swallowed);
}

void EventDispatcher::keyReleased(KeyCode code) {
    bool swallowed = false;
    auto call = [code](KeyListener& l) {
        if (l.onReleased)
            l.onReleased(code);
        return static_cast<bool>(l.onReleased);
    };
    deliverKey(ordered<KeyListener>(overlay_), call, swallowed);
    if (!swallowed && enabled_)
        deliverKey(ordered<KeyListener>(scene_), call, swallowed);
}

void EventDispatcher::startTextInput(Node* holder, Rect field) {
    if (!holder)
        return;
    textHolder_ = holder;
    textField_ = field;
    services().keyboard->show(field);
}

void EventDispatcher::stopTextInput(Node* holder) {
    if (holder && holder == textHolder_)
        releaseKeyboard();
}

void EventDispatcher::releaseKeyboard() {
    textHolder_ = nullptr;
    textField_ = {};
    services().keyboard->hide();
}

// The holder's text listeners, while it runs and the dispatch is enabled.
template <typename F> void EventDispatcher::forHolder(F call) {
    // Typing has no exemption for the overlay: while disabled, a holder under either root hears
    // nothing.
    if (!enabled_ || !textHolder_ || !textHolder_->isRunning())
        return;
    // The holder is kept locally because a callback may move or give back the keyboard; the node's
    // remaining listeners still get this input.
    Node* holder = textHolder_;
    std::vector<RefPtr<TextListener>> heard;
    for (auto& l : listeners_)
        if (auto* typed = dynamic_cast<TextListener*>(l.get()); typed && l->node_ == holder)
            heard.emplace_back(typed);
    for (auto& l : heard)
        if (l->isEnabled() && l->node() == holder)
            call(*l);
}

void EventDispatcher::textEntered(const std::string& utf8) {
    if (utf8.empty())
        return;
    forHolder([&utf8](TextListener& l) {
        if (l.onText)
            l.onText(utf8);
    });
}

void EventDispatcher::editKey(EditKey key) {
    forHolder([key](TextListener& l) {
        if (l.onEditKey)
            l.onEditKey(key);
    });
}

} // namespace stage
