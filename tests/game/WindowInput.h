#pragma once

#include "backends/sdl/SdlRuntime.h"
#include "core/Math.h"

#include <SDL.h>

// Input the way a real window gets it: SDL events at window points, through
// the runtime's event path.
namespace windowinput {

// The window point showing a design point in a frame (window points, origin
// top-left), worked out apart from the runtime's own conversion.
inline stage::Vec2 windowPoint(const stage::Rect& frame, stage::Vec2 design) {
    return {frame.minX() + design.x * frame.size.width / 768,
            frame.minY() + (1024 - design.y) * frame.size.height / 1024};
}

inline void mouseButton(stage::SdlRuntime& runtime, Uint32 type, stage::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(at.x), e.button.y = static_cast<Sint32>(at.y);
    runtime.handleEvent(e);
}

// The left button pressed and released at a window point.
inline void click(stage::SdlRuntime& runtime, stage::Vec2 at) {
    mouseButton(runtime, SDL_MOUSEBUTTONDOWN, at);
    mouseButton(runtime, SDL_MOUSEBUTTONUP, at);
}

inline void pressKey(stage::SdlRuntime& runtime, SDL_Keycode sym) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        runtime.handleEvent(e);
    }
}

} // namespace windowinput
