#pragma once

#include "services/Settings.h"
#include "services/SettingsMap.h"

#include <memory>
#include <optional>
#include <string>

namespace pugi {
class xml_document;
}

namespace stage {

// The text of a shared-preferences XML file as the stores keep it: the typed
// values (`<boolean>`, `<int>`, `<float>` with `name` and `value`), and every
// other entry (`<string>`, `<long>`, `<set>`, or a typed entry whose value
// cannot be read) kept, so a rewrite loses nothing the app's Java side put
// there. Only Android's layout is a settings text (one root, `<map>`); what
// is written is XML 1.0 that a strict parser accepts (see StrictXml.h), kept
// entries written back compactly. Where the text lives is the store's
// business: a file (FileSettings), the browser's localStorage (the web build).
class PrefsXml {
public:
    PrefsXml();
    ~PrefsXml();
    PrefsXml(const PrefsXml&) = delete;
    PrefsXml& operator=(const PrefsXml&) = delete;

    // Replaces everything with what the text holds. On failure the reason
    // (for the log) and the contents are left empty.
    std::optional<std::string> parse(const std::string& text);
    // The whole text, with the declaration Android writes.
    std::string serialize() const;

    // One value per key, as in Android's map: a written value replaces an
    // entry of another type under the same name. Returns whether anything
    // changed.
    bool set(const std::string& key, Settings::Value value);
    const SettingsMap& values() const { return values_; }

private:
    void clear();
    void readEntries(std::unique_ptr<pugi::xml_document> document);

    SettingsMap values_;
    // Entries of other types, as read, under the document's `<map>`.
    std::unique_ptr<pugi::xml_document> others_;
};

// A Settings store whose contents are one such XML text; each store says
// where the text is kept. Writing a value marks the store dirty; a flush
// hands the whole text to the store when something changed since it was last
// stored or read, and a refused write keeps it dirty, so nothing is lost.
class XmlSettings : public Settings {
public:
    bool getBool(const std::string& key, bool fallback = false) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void flush() override;
    std::vector<Entry> entries() const override;

    // Whether values were written that the storage does not hold yet.
    bool dirty() const { return dirty_; }

protected:
    // Takes the stored text; the reason when it cannot be parsed (the store
    // is then empty).
    std::optional<std::string> read(const std::string& text) { return xml_.parse(text); }
    // Keeps the whole text; false (logged) when it cannot.
    virtual bool store(const std::string& text) = 0;

private:
    void set(const std::string& key, Value value);

    PrefsXml xml_;
    bool dirty_ = false;
};

} // namespace stage
