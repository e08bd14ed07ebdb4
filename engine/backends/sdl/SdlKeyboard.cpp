/*
 * Turns SDL's text input on and off for fields, with shown_ keeping repeated calls from starting
 * or stopping it twice.
 */
#include "backends/sdl/SdlKeyboard.h"

#include <SDL.h>
#include <cmath>

namespace stage {

SdlKeyboard::SdlKeyboard(SDL_Window* window, std::function<Vec2()> frameOrigin)
    : window_(window), frameOrigin_(std::move(frameOrigin)) {
    SDL_StopTextInput();
}

void SdlKeyboard::show(Rect field) {
    const Vec2 origin = frameOrigin_ ? frameOrigin_() : Vec2{};
    // Rounded to the nearest integer: minX 10.4 with origin.x 5.2 gives x 16.
    SDL_Rect at{static_cast<int>(std::lround(field.minX() + origin.x)),
                static_cast<int>(std::lround(field.minY() + origin.y)),
                static_cast<int>(std::lround(field.size.width)),
                static_cast<int>(std::lround(field.size.height))};
    SDL_SetTextInputRect(&at);
    // A second show without a hide between only updates the rectangle.
    if (!shown_)
        SDL_StartTextInput();
    shown_ = true;
}

void SdlKeyboard::hide() {
    if (shown_)
        SDL_StopTextInput();
    shown_ = false;
}

} // namespace stage
