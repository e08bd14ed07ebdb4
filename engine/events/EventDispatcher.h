#pragma once

#include "events/Listener.h"

#include <vector>

namespace stage {

class Node;

// The one dispatcher of the app. While disabled, nothing reaches the game;
// the platform's overlay hears its touches and keys first and is never
// blocked. Touch order is the reverse of drawing order: what is drawn on
// top is asked first.
class EventDispatcher {
public:
    void addListener(const RefPtr<EventListener>& listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* node);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input, in GL and view coordinates (the director converts).
    void touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

    // The roots whose running nodes receive input: the overlay first (not
    // blocked by the enabled flag), then the running scene.
    void setRoots(Node* overlay, Node* scene) { overlay_ = overlay, scene_ = scene; }
    size_t listenerCount() const { return listeners_.size(); }
    void clear();

private:
    template <typename L> std::vector<RefPtr<L>> ordered(Node* root) const;
    bool beginIn(Node* root, Touch& touch);
    void forClaimers(Touch& touch, void (*call)(TouchListener&, Touch&));

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<TouchListener>> claimers_;
    bool claimedByOverlay_ = false;
    bool enabled_ = true;
    Node* overlay_ = nullptr;
    Node* scene_ = nullptr;
};

} // namespace stage
