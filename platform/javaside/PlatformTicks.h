#pragma once

#include "runtime/Director.h"

#include <functional>
#include <map>

namespace shaadi::javaside {

// The director keeps one platform clock, called every frame, also while the
// game is paused. Several parts keep time by it (the stand-in's video
// countdown; on the desktop also the photo's flash and the recording's
// frame count): each adds its tick here under its own address.
class PlatformTicks {
public:
    using Tick = std::function<void(double dt)>;

    // Adds or replaces the owner's tick, and makes sure the current director
    // calls them all (call it again when the director has been made afresh).
    static void set(const void* owner, Tick tick) {
        ticks()[owner] = std::move(tick);
        stage::Director::instance().setPlatformTick(&tickAll);
    }
    static void remove(const void* owner) { ticks().erase(owner); }

private:
    // Never destroyed: the stand-in, a static of the process, leaves it last.
    static std::map<const void*, Tick>& ticks() {
        static auto* all = new std::map<const void*, Tick>;
        return *all;
    }
    static void tickAll(double dt) {
        // A tick may add or remove ticks (a video that ends, a flash gone).
        const auto now = ticks();
        for (const auto& [owner, tick] : now)
            if (ticks().count(owner))
                tick(dt);
    }
};

} // namespace shaadi::javaside
