#pragma once

#include "backends/xmlprefs/PrefsXml.h"

#include <filesystem>
#include <functional>

namespace stage {

// Settings kept in a file laid out like Android's shared preferences
// (`<map>` of `<boolean>`, `<int>` and `<float>` elements with `name` and
// `value`), so the app's Java side could read the same file. The location is
// chosen by whoever makes the store (the user's data folder or --settings).
//
// A flush is atomic: the text goes to a temporary file of its own beside
// FILE (FILE.tmp-XXXXXX), synced, then renamed over FILE and the folder
// synced, so a crash leaves either the old file or the new one, and a reader
// never sees a partial or empty file. Several copies of the game may save to
// one file at once: each save holds FILE.lock, re-reads FILE and writes only
// this store's own changes over it (see XmlSettings). A file that cannot be
// parsed is kept aside as FILE.corrupt and the store starts empty; entries
// of other types (`<string>`, `<long>`, `<set>`, or a typed entry whose value
// cannot be read) are kept as they are when the file is rewritten, and read
// as absent.
//
// The player's unlocks survive anything but a readable change. A file that
// is there but cannot be read (no permission, a folder, a FIFO, a device, a
// file over 64 MB, a read error) is never replaced: it is left as it is, the
// store starts empty and nothing is saved this session, said in one log
// line. What is written is XML 1.0 that a strict parser accepts (see
// StrictXml.h), kept entries are written back no larger than they were
// read, and a text over 64 MB, which the next launch would refuse, is not
// written at all.
class FileSettings : public XmlSettings {
public:
    // Called once the temporary file is written and synced, before it
    // replaces FILE. Returning false stops the flush there, as a crash would:
    // the temporary file stays behind and FILE is untouched.
    using BeforeRename = std::function<bool(const std::filesystem::path& temporary)>;

    explicit FileSettings(std::filesystem::path file);
    // Values written and not yet flushed are flushed here, when the game quits.
    ~FileSettings() override;
    FileSettings(const FileSettings&) = delete;
    FileSettings& operator=(const FileSettings&) = delete;

    // flush() writes the file when something changed since it was last
    // written or read; dirty() stays true after a failed or stopped flush.
    void flushIfDirty() { flush(); }
    void setBeforeRename(BeforeRename hook) { beforeRename_ = std::move(hook); }

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path lockPath() const;
    std::filesystem::path corruptPath() const;

    // Whether flushes write the file (not after it could not be read).
    bool saves() const { return refusal_.empty(); }

protected:
    bool save() override;

private:
    void load();
    std::optional<std::string> readFile();
    void refuseSaving(const std::string& problem);
    bool setAside(const std::string& reason, const char* whatNow);
    bool replaceFile(const std::string& text);
    void removeLeftovers();

    std::filesystem::path file_;
    BeforeRename beforeRename_;
    std::string refusal_; // why nothing is saved this session
    bool leftoversRemoved_ = false;
    bool warnedAboutLock_ = false;
};

} // namespace stage
