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

namespace {

struct StoredText {
    bool usable = true;
    std::optional<std::string> text; // none: the key holds nothing
};

StoredText storedText(const std::string& key) {
    int status = 0, length = 0;
    const std::unique_ptr<char, decltype(&std::free)> text(
        stage_web_storage_get(key.c_str(), &status, &length), &std::free);
    StoredText stored;
    stored.usable = status >= 0;
    if (text)
        stored.text = std::string(text.get(), static_cast<size_t>(length));
    return stored;
}

} // namespace

void LocalStorageSettings::load() {
    const StoredText stored = storedText(key_);
    if (!stored.usable) {
        usable_ = false;
        log("settings: the browser's localStorage cannot be used: the settings last only as long "
            "as this page");
        return;
    }
    if (!stored.text)
        return;
    if (const std::optional<std::string> failure = read(*stored.text))
        setAside(*failure, "starting with empty settings");
}

// A later flush would overwrite the unreadable text: it is kept aside first,
// as the page's storage holds it (replacing an older KEY.corrupt, which the
// log has named). Where storage has no room for the copy, the text stays and
// nothing is saved this session, as on the desktop.
bool LocalStorageSettings::setAside(const std::string& reason, const char* whatNow) {
    if (!stage_web_storage_copy(key_.c_str(), corruptKey().c_str())) {
        usable_ = false;
        log("settings: localStorage '%s' cannot be parsed (%s) nor kept aside: it is left as it "
            "is; the game starts with empty settings and nothing is saved this session",
            key_.c_str(), reason.c_str());
        return false;
    }
    stage_web_storage_remove(key_.c_str());
    log("settings: localStorage '%s' cannot be parsed (%s): kept as '%s', %s", key_.c_str(),
        reason.c_str(), corruptKey().c_str(), whatNow);
    return true;
}

bool LocalStorageSettings::save() {
    if (!usable_)
        return false;
    std::string damage;
    const std::string text = mergeOnto(storedText(key_).text, damage);
    if (!damage.empty() && !setAside(damage, "saving this session's settings in its place"))
        return false;
    if (stage_web_storage_set(key_.c_str(), text.c_str()))
        return true;
    log("settings: localStorage '%s' refuses the write: not saved", key_.c_str());
    return false;
}

} // namespace stage
