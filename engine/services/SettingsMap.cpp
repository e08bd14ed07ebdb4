/*
 * Stores settings by key and reports whether a write changed anything, which lets the owner track
 * unsaved data.
 */
#include "services/SettingsMap.h"

namespace stage {

bool SettingsMap::set(const std::string& key, Settings::Value value) {
    const auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted)
        return true;
    // Variants compare by type as well as value, so replacing int 1 with float 1.0 counts as a
    // change.
    if (it->second == value)
        return false;
    it->second = value;
    return true;
}

std::vector<Settings::Entry> SettingsMap::entries() const {
    std::vector<Settings::Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.push_back({key, value});
    return out;
}

} // namespace stage
