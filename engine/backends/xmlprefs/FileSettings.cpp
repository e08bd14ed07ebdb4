#include "backends/xmlprefs/FileSettings.h"

#include "backends/xmlprefs/StrictXml.h"
#include "core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace stage {
namespace {

// Android writes exactly this declaration; pugixml's own uses double quotes.
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
// Far above any real settings file (a few hundred bytes), and small enough
// that reading it cannot exhaust the game.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

std::string errorText() {
    return std::strerror(errno);
}

std::optional<bool> parseBool(const std::string& text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

template <typename T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The shortest text that reads back as the same float (0.89f is "0.89"),
// with Java's names for the special values so Float.parseFloat reads it too.
std::string formatFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The typed value of an element, or nothing when it is of another type or
// its value cannot be read.
std::optional<Settings::Value> typedValue(const pugi::xml_node& node) {
    const std::string type = node.name();
    const pugi::xml_attribute valueAttribute = node.attribute("value");
    if (!valueAttribute)
        return std::nullopt;
    const std::string text = valueAttribute.value();
    if (type == "boolean") {
        if (auto value = parseBool(text))
            return Settings::Value(*value);
    } else if (type == "int") {
        if (auto value = parseNumber<int>(text))
            return Settings::Value(*value);
    } else if (type == "float") {
        if (auto value = parseNumber<float>(text))
            return Settings::Value(*value);
    }
    return std::nullopt;
}

bool isTypedElement(const std::string& type) {
    return type == "boolean" || type == "int" || type == "float";
}

// One typed entry, `<int name="coins" value="5" />`, as Android writes it.
void appendTypedEntry(std::string& out, const std::string& key, const Settings::Value& value) {
    struct Writer {
        std::string& out;
        const std::string& key;
        void element(const char* type, const std::string& text) const {
            std::string name = key;
            if (xmlprefs::dropForbiddenCharacters(name))
                log("settings: key \"%s\" held bytes that are not UTF-8 or characters XML does "
                    "not allow: written without them",
                    name.c_str());
            out += '<';
            out += type;
            xmlprefs::appendAttribute(out, "name", name);
            xmlprefs::appendAttribute(out, "value", text);
            out += " />";
        }
        void operator()(bool v) const { element("boolean", v ? "true" : "false"); }
        void operator()(int v) const { element("int", std::to_string(v)); }
        void operator()(float v) const { element("float", formatFloat(v)); }
    };
    std::visit(Writer{out, key}, value);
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

// Why a parsed document is not a settings file: Android's has one root,
// `<map>`, and nothing else but white space around it.
std::string notASettingsDocument(const pugi::xml_document& document) {
    int roots = 0;
    bool text = false;
    for (const pugi::xml_node& node : document.children()) {
        roots += node.type() == pugi::node_element;
        text = text || node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    }
    if (roots == 0)
        return "no element";
    if (text)
        return "text outside the <map> element";
    if (roots > 1)
        return "a second root element";
    if (std::string(document.document_element().name()) != "map")
        return "no <map> element";
    return "";
}

} // namespace

FileSettings::FileSettings(std::filesystem::path file)
    : file_(std::move(file)), others_(std::make_unique<pugi::xml_document>()) {
    others_->append_child("map");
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
    FileRead read = readSettingsFile(file_);
    if (!read.exists)
        return;
    if (!read.problem.empty()) {
        refuseSaving(read.problem);
        return;
    }
    auto document = std::make_unique<pugi::xml_document>();
    // Whitespace alone between elements is layout, but as the whole text of
    // a <string> it is the value, to be kept. As a fragment, what stands
    // outside the root stays in the tree, to be judged below.
    const pugi::xml_parse_result result = document->load_buffer(
        read.bytes.data(), read.bytes.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
    if (!result) {
        setAside(std::string(result.description()) + " at byte " + std::to_string(result.offset));
        return;
    }
    if (const std::string reason = notASettingsDocument(*document); !reason.empty()) {
        setAside(reason);
        return;
    }
    readEntries(std::move(document));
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

// Typed entries become values; every other entry is kept, cleaned so that
// it can be written back as strict XML, in the document itself.
void FileSettings::readEntries(std::unique_ptr<pugi::xml_document> document) {
    pugi::xml_node map = document->document_element();
    for (pugi::xml_node node = map.first_child(); node;) {
        pugi::xml_node entry = node;
        node = node.next_sibling();
        if (entry.type() != pugi::node_element) {
            map.remove_child(entry);
            continue;
        }
        std::string type = entry.name();
        if (!xmlprefs::isPlainName(entry.name())) {
            xmlprefs::dropForbiddenCharacters(type);
            log("settings: entry <%s> has a name outside ASCII: dropped", type.c_str());
            map.remove_child(entry);
            continue;
        }
        const std::string dropped = xmlprefs::cleanEntry(entry);
        const std::string key = entry.attribute("name").value();
        if (!dropped.empty())
            log("settings: entry <%s name=\"%s\"> held %s: dropped from it", type.c_str(),
                key.c_str(), dropped.c_str());
        const std::optional<Value> value = typedValue(entry);
        if (!key.empty() && value) {
            values_.set(key, *value);
            map.remove_child(entry);
            continue;
        }
        if (isTypedElement(type))
            log("settings: entry <%s name=\"%s\"> has no readable value: kept as it is, read as "
                "absent",
                type.c_str(), key.c_str());
    }
    others_ = std::move(document);
}

bool FileSettings::getBool(const std::string& key, bool fallback) const {
    return values_.get(key, fallback);
}

int FileSettings::getInt(const std::string& key, int fallback) const {
    return values_.get(key, fallback);
}

float FileSettings::getFloat(const std::string& key, float fallback) const {
    return values_.get(key, fallback);
}

void FileSettings::setBool(const std::string& key, bool value) {
    set(key, value);
}

void FileSettings::setInt(const std::string& key, int value) {
    set(key, value);
}

void FileSettings::setFloat(const std::string& key, float value) {
    set(key, value);
}

// One value per key, as in Android's map: a written value replaces an entry
// of another type under the same name.
void FileSettings::set(const std::string& key, Value value) {
    pugi::xml_node others = others_->child("map");
    for (pugi::xml_node node = others.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (key == node.attribute("name").value()) {
            others.remove_child(node);
            dirty_ = true;
        }
        node = next;
    }
    if (values_.set(key, value))
        dirty_ = true;
}

std::vector<Settings::Entry> FileSettings::entries() const {
    return values_.entries();
}

void FileSettings::flush() {
    if (dirty_ && refusal_.empty() && save())
        dirty_ = false;
}

// Typed entries first, then the kept ones as they were read, one a line.
std::string FileSettings::serialize() const {
    std::string out = kDeclaration;
    const pugi::xml_node kept = others_->document_element();
    if (values_.values().empty() && !kept.first_child())
        return out + "<map />\n";
    out += "<map>\n";
    for (const auto& [key, value] : values_.values()) {
        out += "    ";
        appendTypedEntry(out, key, value);
        out += '\n';
    }
    for (const pugi::xml_node& node : kept.children()) {
        out += "    ";
        xmlprefs::appendElement(out, node);
        out += '\n';
    }
    return out + "</map>\n";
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

bool FileSettings::save() {
    std::error_code error;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary;
    const int fd = openTemporary(temporary);
    if (fd < 0 || !writeSynced(fd, serialize())) {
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
