#include "backends/xmlprefs/FileSettings.h"

#include "core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace stage {
namespace {

// Far above any real settings file (a few hundred bytes), and small enough
// that reading it cannot exhaust the game.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// How long a save waits for another copy of the game to finish its own (a
// save takes milliseconds; a copy stopped in a debugger should not stop this
// one for good).
constexpr auto kLockWait = std::chrono::seconds(5);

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
std::optional<std::filesystem::path> reserveNameBeside(const std::filesystem::path& base) {
    std::string pattern = base.string() + "-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return std::filesystem::path(pattern);
}

// The rename is only durable once the folder itself is synced.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Saves hold FILE.lock while they re-read and replace FILE. The lock is on a
// file of its own because every save replaces FILE (a lock on it would hold
// the old file, which the next copy of the game never opens), and it is
// flock(), not fcntl(): an fcntl lock belongs to the whole process and is
// dropped when any descriptor of the file is closed in it, where flock's
// belongs to the one open file and ends with it, also when its process is
// killed. The lock file is never removed, which would let two savers hold
// locks on two files of one name.
class SaveLock {
public:
    explicit SaveLock(const std::filesystem::path& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
            problem_ = errorText();
        } else if (!S_ISREG(info.st_mode)) {
            problem_ = "not a plain file";
        } else {
            const auto deadline = std::chrono::steady_clock::now() + kLockWait;
            while (problem_.empty() && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
                if (errno != EWOULDBLOCK && errno != EINTR)
                    problem_ = errorText();
                else if (std::chrono::steady_clock::now() > deadline)
                    problem_ = "another copy of the game has held it for 5 s";
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (!problem_.empty() && fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~SaveLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

// FILE.tmp-XXXXXX, the name of a temporary file of one save, or FILE.tmp,
// the one name that earlier versions of the game used for all.
bool isTemporaryName(const std::string& name, const std::string& file) {
    const std::string prefix = file + ".tmp";
    return name == prefix || (name.size() == prefix.size() + 7 &&
                              name.compare(0, prefix.size() + 1, prefix + "-") == 0);
}

} // namespace

FileSettings::FileSettings(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

FileSettings::~FileSettings() {
    flush();
}

std::filesystem::path FileSettings::lockPath() const {
    return std::filesystem::path(file_.string() + ".lock");
}

std::filesystem::path FileSettings::corruptPath() const {
    return std::filesystem::path(file_.string() + ".corrupt");
}

// Reads FILE into the store; the reason when it is there, readable and
// cannot be parsed.
std::optional<std::string> FileSettings::readFile() {
    const FileRead file = readSettingsFile(file_);
    if (!file.exists)
        return std::nullopt;
    if (!file.problem.empty()) {
        refuseSaving(file.problem);
        return std::nullopt;
    }
    return read(file.bytes);
}

void FileSettings::load() {
    if (!readFile())
        return;
    // Another copy of the game may have just saved over the damaged file:
    // what is moved aside is what the file holds under the lock.
    const SaveLock lock(lockPath());
    if (const std::optional<std::string> failure = readFile())
        setAside(*failure, "starting with empty settings");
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
bool FileSettings::setAside(const std::string& reason, const char* whatNow) {
    std::filesystem::path keptAs = corruptPath();
    bool moved = ::rename(file_.c_str(), keptAs.c_str()) == 0;
    std::string failure = errorText();
    if (!moved) {
        if (const auto free = reserveNameBeside(corruptPath())) {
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
        return false;
    }
    log("settings: '%s' cannot be parsed (%s): kept as '%s', %s", file_.c_str(), reason.c_str(),
        keptAs.c_str(), whatNow);
    return true;
}

// A save killed between making its temporary file and renaming it leaves
// the file behind. Under the lock no other save is under way, so every
// temporary file beside FILE is such a leftover; each copy of the game
// looks once.
void FileSettings::removeLeftovers() {
    if (leftoversRemoved_)
        return;
    leftoversRemoved_ = true;
    const std::string name = file_.filename().string();
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folderOf(file_), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& leftover = it->path();
        std::error_code ignored;
        if (isTemporaryName(leftover.filename().string(), name) &&
            std::filesystem::symlink_status(leftover, ignored).type() ==
                std::filesystem::file_type::regular &&
            ::unlink(leftover.c_str()) == 0)
            log("settings: removed '%s', left by an interrupted save", leftover.c_str());
    }
}

bool FileSettings::save() {
    if (!refusal_.empty())
        return false;
    std::error_code error;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    const SaveLock lock(lockPath());
    if (!lock.held() && !warnedAboutLock_) {
        // Still better than losing this session's progress.
        log("settings: cannot lock '%s' (%s): saving without it", lockPath().c_str(),
            lock.problem().c_str());
        warnedAboutLock_ = true;
    }
    if (lock.held())
        removeLeftovers();
    const FileRead current = readSettingsFile(file_);
    if (current.exists && !current.problem.empty()) {
        log("settings: %s: not saved", current.problem.c_str());
        return false;
    }
    std::string damage;
    const std::string text =
        mergeOnto(current.exists ? std::optional(current.bytes) : std::nullopt, damage);
    if (!damage.empty() && !setAside(damage, "saving this session's settings in its place"))
        return false;
    if (text.size() > kMaxFileBytes) {
        log("settings: the settings come to %zu bytes, more than the 64 MB a launch reads: '%s' "
            "is left as it is, not saved",
            text.size(), file_.c_str());
        return false;
    }
    return replaceFile(text);
}

// Each save writes a temporary file of its own, so that two copies of the
// game saving at once (also without the lock) never write into, remove or
// rename each other's.
bool FileSettings::replaceFile(const std::string& text) {
    std::string pattern = file_.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path temporary(pattern);
    if (fd < 0) {
        log("settings: cannot make a temporary file beside '%s' (%s): not saved", file_.c_str(),
            errorText().c_str());
        return false;
    }
    ::fchmod(fd, 0644); // mkostemp makes it private; the file has always been 0644
    if (!writeSynced(fd, text)) {
        log("settings: cannot write '%s' (%s): not saved", temporary.c_str(), errorText().c_str());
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
    syncFolder(folderOf(file_));
    return true;
}

} // namespace stage
