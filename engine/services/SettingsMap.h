#pragma once

#include "services/Settings.h"

#include <map>
#include <string>

namespace stage {

// The typed values behind every Settings implementation: one value per key,
// and a read with another type than the stored one gives the fallback.
class SettingsMap {
public:
    template <typename T> T get(const std::string& key, T fallback) const {
        const auto it = values_.find(key);
        if (it == values_.end())
            return fallback;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }

    // Returns whether the stored value changed (type included).
    bool set(const std::string& key, Settings::Value value);
    bool erase(const std::string& key) { return values_.erase(key) != 0; }
    void clear() { values_.clear(); }

    // Sorted by key.
    std::vector<Settings::Entry> entries() const;
    const std::map<std::string, Settings::Value>& values() const { return values_; }

private:
    std::map<std::string, Settings::Value> values_;
};

} // namespace stage
