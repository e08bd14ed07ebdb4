#include "platform/desktop/PlatformTicks.h"

#include "runtime/Director.h"

#include <map>

namespace shaadi::desktop {
namespace {

// Never destroyed: the stand-in, a static of the process, leaves it last.
std::map<const void*, PlatformTicks::Tick>& ticks() {
    static auto* all = new std::map<const void*, PlatformTicks::Tick>;
    return *all;
}

void tickAll(double dt) {
    // A tick may add or remove ticks (a video that ends, a flash gone).
    const auto now = ticks();
    for (const auto& [owner, tick] : now)
        if (ticks().count(owner))
            tick(dt);
}

} // namespace

void PlatformTicks::set(const void* owner, Tick tick) {
    ticks()[owner] = std::move(tick);
    stage::Director::instance().setPlatformTick(&tickAll);
}

void PlatformTicks::remove(const void* owner) {
    ticks().erase(owner);
}

} // namespace shaadi::desktop
