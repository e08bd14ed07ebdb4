#pragma once

#include "services/Settings.h"

namespace shaadi::desktop {

// The player's settings as the game sees them while it launches: values are
// read and written at once, but a flush waits until the window shows its
// first frames (the launch's own writes would otherwise sync the file to
// the disk, each time, before anything is on screen). Nothing waits longer
// than that: letGo() and the destructor write what was asked for.
class LaunchSettings : public stage::Settings {
public:
    explicit LaunchSettings(stage::Settings& store) : store_(store) {}
    ~LaunchSettings() override { letGo(); }
    LaunchSettings(const LaunchSettings&) = delete;
    LaunchSettings& operator=(const LaunchSettings&) = delete;

    bool getBool(const std::string& key, bool fallback) const override {
        return store_.getBool(key, fallback);
    }
    int getInt(const std::string& key, int fallback) const override {
        return store_.getInt(key, fallback);
    }
    float getFloat(const std::string& key, float fallback) const override {
        return store_.getFloat(key, fallback);
    }
    void setBool(const std::string& key, bool value) override { store_.setBool(key, value); }
    void setInt(const std::string& key, int value) override { store_.setInt(key, value); }
    void setFloat(const std::string& key, float value) override { store_.setFloat(key, value); }
    std::vector<Entry> entries() const override { return store_.entries(); }

    void flush() override;
    // From now on a flush goes through at once; a flush asked for while
    // waiting is made now.
    void letGo();

private:
    stage::Settings& store_;
    bool waiting_ = true;
    bool flushAsked_ = false;
};

} // namespace shaadi::desktop
