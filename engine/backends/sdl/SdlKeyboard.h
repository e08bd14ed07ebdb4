#pragma once

#include "services/Keyboard.h"

#include <functional>

struct SDL_Window;

namespace stage {

// The desktop's text input: SDL_StartTextInput while a field takes typing
// (the keyboard's letters then come as SDL_TEXTINPUT, composed by the
// system's input method where one runs), the field's place handed to the
// input method for its window. SDL turns text input on by itself when its
// video starts; this keeps it off until a field asks, so that a key press
// never doubles as typing elsewhere.
//
// An input method's unfinished composition (SDL_TEXTEDITING) is not drawn
// by the game: the input method shows it in its own window at the field,
// and the field gets the text once it is committed.
class SdlKeyboard : public Keyboard {
public:
    // `frameOrigin` says where the game's frame stands in the window (the
    // field comes in the frame's points).
    SdlKeyboard(SDL_Window* window, std::function<Vec2()> frameOrigin);
    void show(Rect field) override;
    void hide() override;
    bool isShown() const { return shown_; }

private:
    SDL_Window* window_;
    std::function<Vec2()> frameOrigin_;
    bool shown_ = false;
};

} // namespace stage
