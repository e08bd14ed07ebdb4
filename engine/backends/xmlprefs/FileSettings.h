#pragma once

#include "services/Settings.h"
#include "services/SettingsMap.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace pugi {
class xml_document;
}

namespace stage {

// Settings kept in a file laid out like Android's shared preferences
// (`<map>` of `<boolean>`, `<int>` and `<float>` elements with `name` and
// `value`), so the app's Java side could read the same file. The location is
// chosen by whoever makes the store (the user's data folder or --settings).
//
// A flush is atomic: FILE.tmp is written and synced, then renamed over FILE
// and the folder synced, so a crash leaves either the old file or the new
// one. A file that cannot be parsed is kept aside as FILE.corrupt and the
// store starts empty; entries of other types (`<string>`, `<long>`, `<set>`,
// or a typed entry whose value cannot be read) are kept as they are when the
// file is rewritten, and read as absent.
//
// The player's unlocks survive anything but a readable change. A file that
// is there but cannot be read (no permission, a folder, a FIFO, a device, a
// file over 64 MB, a read error) is never replaced: it is left as it is, the
// store starts empty and nothing is saved this session, said in one log
// line. What is written is XML 1.0 that a strict parser accepts (see
// StrictXml.h), and kept entries are written back compactly, so a rewrite
// never makes a file grow beyond its own entries.
class FileSettings : public Settings {
public:
    // Called once FILE.tmp is written and synced, before it replaces FILE.
    // Returning false stops the flush there, as a crash would: the temporary
    // file stays behind and FILE is untouched.
    using BeforeRename = std::function<bool(const std::filesystem::path& temporary)>;

    explicit FileSettings(std::filesystem::path file);
    // Values written and not yet flushed are flushed here, when the game quits.
    ~FileSettings() override;
    FileSettings(const FileSettings&) = delete;
    FileSettings& operator=(const FileSettings&) = delete;

    bool getBool(const std::string& key, bool fallback = false) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    // Writes the file when something changed since it was last written or read.
    void flush() override;
    std::vector<Entry> entries() const override;

    // Whether values were written that the file does not hold yet (also after
    // a failed or stopped flush, so nothing is lost).
    bool dirty() const { return dirty_; }
    void flushIfDirty() { flush(); }
    void setBeforeRename(BeforeRename hook) { beforeRename_ = std::move(hook); }

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path temporaryPath() const;
    std::filesystem::path corruptPath() const;

    // Whether flushes write the file (not after it could not be read).
    bool saves() const { return refusal_.empty(); }

private:
    void load();
    void refuseSaving(const std::string& problem);
    void setAside(const std::string& reason);
    void readEntries(std::unique_ptr<pugi::xml_document> document);
    void set(const std::string& key, Value value);
    std::string serialize() const;
    int openTemporary(std::filesystem::path& temporary);
    bool save();

    std::filesystem::path file_;
    SettingsMap values_;
    // Entries of other types, as read, under the document's `<map>`.
    std::unique_ptr<pugi::xml_document> others_;
    BeforeRename beforeRename_;
    bool dirty_ = false;
    std::string refusal_; // why nothing is saved this session
    bool warnedAboutTemporary_ = false;
};

} // namespace stage
