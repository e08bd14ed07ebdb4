#pragma once

#include "backends/xmlprefs/PrefsXml.h"

#include <string>

namespace stage {

// Settings in the browser's localStorage: the same shared-preferences XML
// text as the desktop's settings file (and the phone's), under one key.
// localStorage writes a value whole or not at all, so a flush needs no
// temporary copy. A text that cannot be parsed is kept aside under
// KEY.corrupt, logged, and the store starts empty. Where storage cannot be
// used (disabled, blocked, a private window) or refuses a write (its quota),
// the settings live as long as the page and the log says so.
class LocalStorageSettings : public XmlSettings {
public:
    explicit LocalStorageSettings(std::string key);
    // Values written and not yet flushed are flushed here.
    ~LocalStorageSettings() override;
    LocalStorageSettings(const LocalStorageSettings&) = delete;
    LocalStorageSettings& operator=(const LocalStorageSettings&) = delete;

    const std::string& key() const { return key_; }
    std::string corruptKey() const { return key_ + ".corrupt"; }

protected:
    bool store(const std::string& text) override;

private:
    void load();

    std::string key_;
    bool usable_ = true;
};

} // namespace stage
