#pragma once

#include "services/Settings.h"
#include "services/SettingsMap.h"

#include <map>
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
// entries written back no larger than they were read (the white space
// before each is kept as it was, none is added). Where the text lives is the
// store's business: a file (FileSettings), the browser's localStorage (the
// web build).
class PrefsXml {
public:
    PrefsXml();
    ~PrefsXml();
    PrefsXml(const PrefsXml&) = delete;
    PrefsXml& operator=(const PrefsXml&) = delete;
    PrefsXml(PrefsXml&& other) noexcept;
    PrefsXml& operator=(PrefsXml&& other) noexcept;

    // Replaces everything with what the text holds. On failure the reason
    // (for the log) and the contents are left empty. `report` logs what was
    // dropped from or cannot be read in the entries (once per text is enough:
    // a store re-reads its storage at every save).
    std::optional<std::string> parse(const std::string& text, bool report = true);
    // The whole text, with the declaration Android writes.
    std::string serialize() const;

    // One value per key, as in Android's map: a written value replaces an
    // entry of another type under the same name. Returns whether anything
    // changed.
    bool set(const std::string& key, Settings::Value value);
    const SettingsMap& values() const { return values_; }

private:
    void clear();
    void readEntries(std::unique_ptr<pugi::xml_document> document, const std::string& text,
                     bool report);

    SettingsMap values_;
    // Entries of other types, as read, under the document's `<map>`.
    std::unique_ptr<pugi::xml_document> others_;
};

// A Settings store whose contents are one such XML text; each store says
// where the text is kept. Writing a value marks the store dirty; a flush
// saves when something changed since the last save, and a refused save keeps
// it dirty, so nothing is lost.
//
// Two copies of the game may share the storage (two windows, or a window
// and a scripted run on one file), so a save merges: it re-reads what the
// storage holds now and writes this store's own changes since its last save
// over it. A key this store did not change keeps the value another copy
// gave it, and after the save the store reads what it wrote.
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
    bool dirty() const { return !changes_.empty(); }

protected:
    // Takes the stored text; the reason when it cannot be parsed (the store
    // is then empty).
    std::optional<std::string> read(const std::string& text) { return xml_.parse(text); }
    // The text a save writes: this store's own changes written over
    // `current`, what the storage holds now (none: it holds nothing). Where
    // `current` cannot be parsed, `damage` gets the reason and the store's
    // own view is written instead (the store keeps the damaged text aside
    // first). The store reads the result once its save returns true.
    std::string mergeOnto(const std::optional<std::string>& current, std::string& damage);
    // Saves through mergeOnto; false (logged) when nothing was saved.
    virtual bool save() = 0;

private:
    void set(const std::string& key, Value value);

    PrefsXml xml_;
    PrefsXml merged_; // what the save in progress writes
    // This store's own writes since its last save, the one thing a save
    // may change in the storage.
    std::map<std::string, Value> changes_;
};

} // namespace stage
