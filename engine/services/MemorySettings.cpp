/*
 * Serves typed settings from a SettingsMap in memory, where the setters meet in one private set
 * that tracks unsaved changes.
 */
#include "services/MemorySettings.h"

namespace stage {

bool MemorySettings::getBool(const std::string& key, bool fallback) const {
    return values_.get(key, fallback);
}

int MemorySettings::getInt(const std::string& key, int fallback) const {
    return values_.get(key, fallback);
}

float MemorySettings::getFloat(const std::string& key, float fallback) const {
    return values_.get(key, fallback);
}

// The argument's type picks the variant alternative, and so the type the key is stored under.
void MemorySettings::setBool(const std::string& key, bool value) {
    set(key, value);
}

void MemorySettings::setInt(const std::string& key, int value) {
    set(key, value);
}

void MemorySettings::setFloat(const std::string& key, float value) {
    set(key, value);
}

void MemorySettings::set(const std::string& key, Value value) {
    // Rewriting an equal value leaves the dirty flag alone.
    if (values_.set(key, value))
        dirty_ = true;
}

void MemorySettings::flush() {
    // Counts the request even when nothing was dirty.
    ++flushCount_;
    dirty_ = false;
}

std::vector<Settings::Entry> MemorySettings::entries() const {
    return values_.entries();
}

} // namespace stage
