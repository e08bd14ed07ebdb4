#pragma once

#include "events/Listener.h"

#include <functional>
#include <string>

namespace stage {

// The keys that edit typed text rather than type it: a phone's keyboard has
// them beside its letters, the desktop's Backspace, Enter and Escape.
enum class EditKey : int {
    Backspace,
    Done,   // enter, the phone keyboard's "done"
    Cancel, // escape, the phone's back key while its keyboard is up
};

// Typing for the node that holds the keyboard (see
// Director::startTextInput): committed text in UTF-8 as the system hands it
// over (a letter, a word from an input method, a paste) and the editing
// keys. A text listener of another node hears nothing.
class TextListener : public EventListener {
public:
    static RefPtr<TextListener> create() { return make<TextListener>(); }
    std::function<void(const std::string& utf8)> onText;
    std::function<void(EditKey)> onEditKey;
};

} // namespace stage
