#pragma once

#include "core/Math.h"

namespace stage {

// The system's keyboard for typed text: a phone's own on-screen keyboard,
// the desktop's text input (and its input method). The framework asks for
// it while a field on the stage takes typing and gives it back after.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // The field being typed in, in view coordinates (points of the frame,
    // origin top-left): where an input method puts its window, what a phone
    // scrolls into view above its keyboard.
    virtual void show(Rect field) = 0;
    virtual void hide() = 0;
};

} // namespace stage
