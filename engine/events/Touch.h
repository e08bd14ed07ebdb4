#pragma once

#include "core/Math.h"

namespace stage {

// Key codes; the back key is 6 (Escape maps to it on the desktop).
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Other = 1000,
};

// One touch: its location and previous location in view coordinates (points
// of the frame, origin top-left) and GL coordinates (design points, origin
// bottom-left). The first move's previous location is where it began.
struct Touch {
    int id = 0;
    Vec2 locationInView;
    Vec2 previousLocationInView;
    Vec2 startLocationInView;
    Vec2 location;         // GL
    Vec2 previousLocation; // GL
    Vec2 startLocation;    // GL
};

} // namespace stage
