#pragma once

#include <string>
#include <variant>
#include <vector>

namespace stage {

// A persistent key/value store of bool, int and float with an explicit
// flush. A key never written reads false, 0 or 0.0; a value stored with
// another type reads as absent (the default).
class Settings {
public:
    using Value = std::variant<bool, int, float>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~Settings() = default;
    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    // Writes everything through to storage.
    virtual void flush() = 0;
    // Every bool, int and float entry, sorted by key (for the QA dump).
    virtual std::vector<Entry> entries() const = 0;
};

} // namespace stage
