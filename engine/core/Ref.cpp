#include "core/Ref.h"

#include <vector>

namespace stage {
namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
} // namespace

void Ref::autorelease() {
    pool().push_back(this);
}

void drainReleasePool() {
    // Releasing may destroy objects whose destructors pool more objects:
    // drain until the pool stays empty.
    while (!pool().empty()) {
        std::vector<Ref*> objects;
        objects.swap(pool());
        for (Ref* r : objects)
            r->release();
    }
}

} // namespace stage
