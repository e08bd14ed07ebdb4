#include "backends/xmlprefs/FileSettings.h"

#include "core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {
namespace {

// Far above any real settings file (a few hundred bytes), and small enough
// that reading it cannot exhaust the game.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

std::string errorText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Writes, syncs and closes; false with errno set on failure.
bool writeSynced(int fd, const std::string& data) {
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    errno = failure;
    return ok;
}

// A free name beside `base` (`base-Ab12Cd`), made as an empty file; for
// when something that is not the game's to remove (a folder) holds `base`.
std::optional<std::filesystem::path> reserveNameBeside(const std::filesystem::path& base,
                                                       int* keepOpen) {
    std::string pattern = base.string() + "-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    if (keepOpen)
        *keepOpen = fd;
    else
        ::close(fd);
    return std::filesystem::path(pattern);
}

// The rename is only durable once the folder itself is synced.
void syncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// 'path', for messages (built up, not added to a literal, which GCC 12
// wrongly warns about).
std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

struct FileRead {
    bool exists = true;
    std::string bytes;
    std::string problem; // why it could not be read; empty when it was
};

// Reads only a regular file of at most kMaxFileBytes: opening a FIFO for
// reading would wait for a writer, and a device (a link to /dev/zero) would
// never end. O_NONBLOCK only keeps the open itself from waiting.
FileRead readSettingsFile(const std::filesystem::path& path) {
    FileRead read;
    const std::string name = quoted(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.exists = errno != ENOENT;
        read.problem = "cannot read " + name + " (" + errorText() + ")";
        return read;
    }
    const std::string tooLarge = name + " is larger than 64 MB, far more than any settings file";
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        read.problem = "cannot read " + name + " (" + errorText() + ")";
    else if (S_ISDIR(info.st_mode))
        read.problem = name + " is a folder, not a settings file";
    else if (!S_ISREG(info.st_mode))
        read.problem = name + " is not a regular file (" + kindOf(info.st_mode) + ")";
    else if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes)
        read.problem = tooLarge;
    char chunk[65536];
    while (read.problem.empty()) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            read.problem = "cannot read " + name + " (" + errorText() + ")";
        if (n <= 0)
            break;
        read.bytes.append(chunk, static_cast<size_t>(n));
        if (read.bytes.size() > kMaxFileBytes) // it grew while being read
            read.problem = tooLarge;
    }
    ::close(fd);
    if (!read.problem.empty())
        read.bytes.clear();
    return read;
}

} // namespace

FileSettings::FileSettings(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

FileSettings::~FileSettings() {
    flush();
}

std::filesystem::path FileSettings::temporaryPath() const {
    return std::filesystem::path(file_.string() + ".tmp");
}

std::filesystem::path FileSettings::corruptPath() const {
    return std::filesystem::path(file_.string() + ".corrupt");
}

void FileSettings::load() {
    std::error_code error;
    // An interrupted flush leaves its temporary file: FILE still holds the
    // last complete save, and the next flush replaces the leftover (a folder
    // of that name is not a leftover: the save goes round it).
    const auto leftover = std::filesystem::symlink_status(temporaryPath(), error).type();
    if (leftover != std::filesystem::file_type::not_found &&
        leftover != std::filesystem::file_type::directory)
        log("settings: ignoring '%s' left by an interrupted save", temporaryPath().c_str());
    FileRead file = readSettingsFile(file_);
    if (!file.exists)
        return;
    if (!file.problem.empty()) {
        refuseSaving(file.problem);
        return;
    }
    if (const std::optional<std::string> failure = read(file.bytes))
        setAside(*failure);
}

void FileSettings::refuseSaving(const std::string& problem) {
    refusal_ = problem;
    log("settings: %s: it is left as it is; the game starts with empty settings and nothing is "
        "saved this session",
        problem.c_str());
}

// A later flush would overwrite the unreadable file, so it is moved out of
// the way first (replacing an older FILE.corrupt, which the log has named).
// Where FILE.corrupt cannot be replaced (a folder holds the name), a free
// name beside it serves; where the file cannot be moved at all, it stays and
// nothing is saved.
void FileSettings::setAside(const std::string& reason) {
    std::filesystem::path keptAs = corruptPath();
    bool moved = ::rename(file_.c_str(), keptAs.c_str()) == 0;
    std::string failure = errorText();
    if (!moved) {
        if (const auto free = reserveNameBeside(corruptPath(), nullptr)) {
            keptAs = *free;
            moved = ::rename(file_.c_str(), keptAs.c_str()) == 0;
            if (!moved) {
                failure = errorText();
                ::unlink(free->c_str());
            }
        }
    }
    if (!moved) {
        refuseSaving(quoted(file_) + " cannot be parsed (" + reason + ") nor kept aside (" +
                     failure + ")");
        return;
    }
    log("settings: '%s' cannot be parsed (%s): kept as '%s', starting with empty settings",
        file_.c_str(), reason.c_str(), keptAs.c_str());
}

// FILE.tmp, made afresh (whatever an interrupted save or anyone else left
// under that name is removed first); where a folder holds the name, a free
// name beside it. Returns the open file, or -1 with errno set.
int FileSettings::openTemporary(std::filesystem::path& temporary) {
    temporary = temporaryPath();
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EEXIST && errno != EISDIR))
        return fd;
    int free = -1;
    const auto beside = reserveNameBeside(temporaryPath(), &free);
    if (!beside)
        return -1;
    ::fchmod(free, 0644);
    if (!warnedAboutTemporary_)
        log("settings: '%s' is taken by a folder: saving through '%s'", temporary.c_str(),
            beside->c_str());
    warnedAboutTemporary_ = true;
    temporary = *beside;
    return free;
}

bool FileSettings::store(const std::string& text) {
    if (!refusal_.empty())
        return false;
    std::error_code error;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary;
    const int fd = openTemporary(temporary);
    if (fd < 0 || !writeSynced(fd, text)) {
        log("settings: cannot write '%s' (%s): not saved", temporary.c_str(), errorText().c_str());
        if (fd >= 0)
            ::unlink(temporary.c_str());
        return false;
    }
    if (beforeRename_ && !beforeRename_(temporary))
        return false;
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        log("settings: cannot replace '%s' (%s): not saved", file_.c_str(), errorText().c_str());
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(file_.parent_path());
    return true;
}

} // namespace stage
