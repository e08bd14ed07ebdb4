#pragma once

#include "services/Settings.h"
#include "services/SettingsMap.h"

namespace stage {

// Settings kept in memory only: the store in service until the platform
// installs its own, and for tests and runs that must not touch a file.
class MemorySettings : public Settings {
public:
    bool getBool(const std::string& key, bool fallback = false) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void flush() override;
    std::vector<Entry> entries() const override;

    // How often the game asked for a flush, and whether it wrote anything since.
    int flushCount() const { return flushCount_; }
    bool dirty() const { return dirty_; }

private:
    void set(const std::string& key, Value value);

    SettingsMap values_;
    int flushCount_ = 0;
    bool dirty_ = false;
};

} // namespace stage
