#pragma once

#include "core/Ref.h"
#include "events/Touch.h"

#include <functional>

namespace stage {

class Node;

// A listener belongs to a node and hears nothing while the node is not
// running. It can be enabled and disabled on its own.
class EventListener : public Ref {
public:
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

// A single touch: began says whether the touch is claimed; moved, ended and
// cancelled reach only the listeners that claimed it. A swallowing listener
// that claims keeps the began from the listeners below.
class TouchListener : public EventListener {
public:
    static RefPtr<TouchListener> create() { return make<TouchListener>(); }
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;
};

class KeyListener : public EventListener {
public:
    static RefPtr<KeyListener> create() { return make<KeyListener>(); }
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
    // A modal overlay element keeps keys from everything below it.
    bool swallowKeys = false;
};

} // namespace stage
