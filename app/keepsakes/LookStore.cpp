/*
 * Picks the store the game uses and implements the one that lives in memory. Callers go through
 * lookStore(), which falls back to a process-wide store while none is installed.
 */
#include "app/keepsakes/LookStore.h"

#include "runtime/Director.h"

#include <algorithm>

namespace shaadi::keepsakes {
namespace {

MemoryLookStore& processLooks() {
    static MemoryLookStore store;
    return store;
}

LookStore* installed = nullptr;

} // namespace

LookStore& lookStore() {
    return installed ? *installed : processLooks();
}

// Only the pointer is held: the caller keeps the store alive while it is installed.
void installLookStore(LookStore* store) {
    installed = store;
}

std::string newLookId(int64_t keptAt, int counter) {
    return "look-" + std::to_string(keptAt) + "-" + std::to_string(counter);
}

std::vector<Look> MemoryLookStore::looks() {
    std::vector<Look> listed = looks_;
    // Clears the pictures of the copies only; the stored looks keep theirs for picture().
    for (Look& look : listed)
        look.picture = {};
    return listed;
}

stage::Image MemoryLookStore::picture(const std::string& id) {
    auto found =
        std::find_if(looks_.begin(), looks_.end(), [&](const Look& l) { return l.id == id; });
    return found == looks_.end() ? stage::Image{} : found->picture;
}

void MemoryLookStore::keep(Look look, Done done) {
    KeepResult result;
    if (looks_.size() >= kMostLooks) {
        result.error = kLookbookFull;
    } else {
        // The counter separates looks kept in the same second: second 500 with counter 3 gives
        // "look-500-3".
        look.id = result.id = newLookId(look.keptAt, ++counter_);
        if (look.thumbnail.empty())
            look.thumbnail = thumbnailOf(look.picture);
        // Inserting at the front keeps the newest-first order without comparing times.
        looks_.insert(looks_.begin(), std::move(look));
    }
    stage::Director::instance().runOnMainThread([done, result] {
        if (done)
            done(result);
    });
}

void MemoryLookStore::remove(const std::string& id) {
    std::erase_if(looks_, [&](const Look& l) { return l.id == id; });
}

} // namespace shaadi::keepsakes
