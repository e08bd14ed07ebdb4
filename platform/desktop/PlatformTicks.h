#pragma once

#include <functional>

namespace shaadi::desktop {

// The director keeps one platform clock, called every frame, also while the
// game is paused. On the desktop several parts keep time by it (the
// stand-in's video countdown, the photo's flash, the recording's frame
// count): each adds its tick here under its own address.
class PlatformTicks {
public:
    using Tick = std::function<void(double dt)>;
    // Adds or replaces the owner's tick, and makes sure the current director
    // calls them all (call it again when the director has been made afresh).
    static void set(const void* owner, Tick tick);
    static void remove(const void* owner);
};

} // namespace shaadi::desktop
