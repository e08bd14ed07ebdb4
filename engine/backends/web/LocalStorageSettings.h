#pragma once

#include "backends/xmlprefs/PrefsXml.h"

#include <string>

namespace stage {

// Settings in the browser's localStorage: the same shared-preferences XML
// text as the desktop's settings file (and the phone's), under one key, read
// byte for byte as the desktop reads its file (a lone surrogate or a NUL is
// a bad byte, dropped as the desktop drops it). localStorage writes a value
// whole or not at all, so a flush needs no temporary copy; as on the
// desktop, a flush re-reads the text and writes this page's own changes over
// it, so two tabs keep each other's progress. A text that cannot be parsed
// is kept aside, whole, under KEY.corrupt, logged, and the store starts
// empty; where it cannot be kept aside (the quota), it is left as it is and
// nothing is saved this session. Where storage cannot be used (disabled,
// blocked, a private window) or refuses a write (its quota), the settings
// live as long as the page and the log says so.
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
    bool save() override;

private:
    void load();
    bool setAside(const std::string& reason, const char* whatNow);

    std::string key_;
    bool usable_ = true;
};

} // namespace stage
