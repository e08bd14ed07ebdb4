/*
 * Loads the settings text from one localStorage key at construction, and store writes it back. The
 * usable_ flag, cleared when that first read reports that storage is unavailable, makes later
 * stores fail at once.
 */
#include "backends/web/LocalStorageSettings.h"

#include "backends/web/WebJs.h"
#include "core/Log.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace stage {

LocalStorageSettings::LocalStorageSettings(std::string key) : key_(std::move(key)) {
    load();
}

LocalStorageSettings::~LocalStorageSettings() {
    // Flushed here because a base class destructor could no longer reach this class's store
    // override.
    flush();
}

void LocalStorageSettings::load() {
    int status = 0;
    // The text arrives as a C string that this side must release with std::free.
    const std::unique_ptr<char, decltype(&std::free)> text(
        stage_web_storage_get(key_.c_str(), &status), &std::free);
    if (status < 0) {
        usable_ = false;
        log("settings: the browser's localStorage cannot be used: the settings last only as long "
            "as this page");
        return;
    }
    // Null without an error status means that nothing is stored yet.
    if (!text)
        return;
    const std::string stored = text.get();
    const std::optional<std::string> failure = read(stored);
    if (!failure)
        return;
    // A later flush would overwrite the unreadable text: it is kept aside
    // first (replacing an older KEY.corrupt, which the log has named).
    if (stage_web_storage_set(corruptKey().c_str(), stored.c_str())) {
        // Removed only once the copy is stored, so the text exists under at least one key
        // throughout.
        stage_web_storage_remove(key_.c_str());
        log("settings: localStorage '%s' cannot be parsed (%s): kept as '%s', starting with empty "
            "settings",
            key_.c_str(), failure->c_str(), corruptKey().c_str());
    } else {
        log("settings: localStorage '%s' cannot be parsed (%s) nor kept aside: starting with "
            "empty settings",
            key_.c_str(), failure->c_str());
    }
}

bool LocalStorageSettings::store(const std::string& text) {
    if (!usable_)
        return false;
    if (stage_web_storage_set(key_.c_str(), text.c_str()))
        return true;
    log("settings: localStorage '%s' refuses the write: not saved", key_.c_str());
    return false;
}

} // namespace stage
