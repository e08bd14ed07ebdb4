#pragma once

#include "events/Listener.h"
#include "events/TextInput.h"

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

    // Typing. One node at a time holds the system's keyboard (services'
    // Keyboard, shown over `field`, view coordinates); the text and the
    // editing keys reach that node's text listeners only, and nothing is
    // typed while no node holds it. Asking again moves it, with its field;
    // a node that does not hold it cannot give it back; a holder that
    // leaves the dispatcher (its listeners removed) gives it back.
    void startTextInput(Node* holder, Rect field);
    void stopTextInput(Node* holder);
    Node* textInputHolder() const { return textHolder_; }
    // The field in view coordinates while a node holds the keyboard.
    Rect textInputField() const { return textField_; }
    void textEntered(const std::string& utf8);
    void editKey(EditKey key);

    // The roots whose running nodes receive input: the overlay first (not
    // blocked by the enabled flag), then the running scene.
    void setRoots(Node* overlay, Node* scene) { overlay_ = overlay, scene_ = scene; }
    size_t listenerCount() const { return listeners_.size(); }
    void clear();

private:
    template <typename L> std::vector<RefPtr<L>> ordered(Node* root) const;
    bool beginIn(Node* root, Touch& touch);
    void forClaimers(Touch& touch, void (*call)(TouchListener&, Touch&));
    template <typename F> void forHolder(F call);
    void releaseKeyboard();

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<RefPtr<TouchListener>> claimers_;
    bool claimedByOverlay_ = false;
    bool enabled_ = true;
    Node* overlay_ = nullptr;
    Node* scene_ = nullptr;
    Node* textHolder_ = nullptr;
    Rect textField_;
};

} // namespace stage
