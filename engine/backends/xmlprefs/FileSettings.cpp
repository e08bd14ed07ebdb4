#include "backends/xmlprefs/FileSettings.h"

#include "core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace stage {
namespace {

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

// Writes and syncs the whole file; false with errno set on failure.
bool writeSynced(const std::filesystem::path& path, const std::string& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    errno = failure;
    return ok;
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

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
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
    // last complete save, and the next flush replaces the leftover.
    if (std::filesystem::exists(temporaryPath(), error))
        log("settings: ignoring '%s' left by an interrupted save", temporaryPath().c_str());
    if (!std::filesystem::exists(file_, error))
        return;
    const std::optional<std::string> bytes = readFile(file_);
    if (!bytes) {
        log("settings: cannot read '%s' (%s): starting with empty settings", file_.c_str(),
            errorText().c_str());
        return;
    }
    if (const std::optional<std::string> failure = read(*bytes))
        setAside(*failure);
}

// A later flush would overwrite the unreadable file, so it is moved out of
// the way first (replacing an older FILE.corrupt, which the log has named).
void FileSettings::setAside(const std::string& reason) {
    std::error_code error;
    std::filesystem::rename(file_, corruptPath(), error);
    if (error)
        log("settings: '%s' cannot be parsed (%s) nor kept aside (%s): starting with empty "
            "settings",
            file_.c_str(), reason.c_str(), error.message().c_str());
    else
        log("settings: '%s' cannot be parsed (%s): kept as '%s', starting with empty settings",
            file_.c_str(), reason.c_str(), corruptPath().c_str());
}

bool FileSettings::store(const std::string& text) {
    const std::filesystem::path temporary = temporaryPath();
    std::error_code error;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    if (!writeSynced(temporary, text)) {
        log("settings: cannot write '%s' (%s): not saved", temporary.c_str(), errorText().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    if (beforeRename_ && !beforeRename_(temporary))
        return false;
    if (::rename(temporary.c_str(), file_.c_str()) != 0) {
        log("settings: cannot replace '%s' (%s): not saved", file_.c_str(), errorText().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    syncFolder(file_.parent_path());
    return true;
}

} // namespace stage
