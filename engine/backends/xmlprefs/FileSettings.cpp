#include "backends/xmlprefs/FileSettings.h"

#include "core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>
#include <variant>

namespace stage {
namespace {

// Android writes exactly this declaration; pugixml's own uses double quotes.
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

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

void appendValue(pugi::xml_node& map, const std::string& key, const Settings::Value& value) {
    struct Writer {
        pugi::xml_node& map;
        const std::string& key;
        void element(const char* type, const std::string& text) const {
            pugi::xml_node node = map.append_child(type);
            node.append_attribute("name").set_value(key.c_str());
            node.append_attribute("value").set_value(text.c_str());
        }
        void operator()(bool v) const { element("boolean", v ? "true" : "false"); }
        void operator()(int v) const { element("int", std::to_string(v)); }
        void operator()(float v) const { element("float", formatFloat(v)); }
    };
    std::visit(Writer{map, key}, value);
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
    pugi::xml_document document;
    // Whitespace alone between elements is layout, but as the whole text of
    // a <string> it is the value, to be kept.
    const pugi::xml_parse_result result = document.load_buffer(
        bytes->data(), bytes->size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        setAside(std::string(result.description()) + " at byte " + std::to_string(result.offset));
        return;
    }
    if (std::string(document.document_element().name()) != "map") {
        setAside("no <map> element");
        return;
    }
    readEntries(document);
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

void FileSettings::readEntries(const pugi::xml_document& document) {
    pugi::xml_node others = others_->child("map");
    for (const pugi::xml_node& node : document.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string key = node.attribute("name").value();
        const std::optional<Value> value = typedValue(node);
        if (!key.empty() && value) {
            values_.set(key, *value);
            continue;
        }
        if (isTypedElement(node.name()))
            log("settings: entry <%s name=\"%s\"> has no readable value: kept as it is, read as "
                "absent",
                node.name(), key.c_str());
        others.append_copy(node);
    }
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
    if (dirty_ && save())
        dirty_ = false;
}

std::string FileSettings::serialize() const {
    pugi::xml_document document;
    pugi::xml_node map = document.append_child("map");
    for (const auto& [key, value] : values_.values())
        appendValue(map, key, value);
    for (const pugi::xml_node& node : others_->child("map").children())
        map.append_copy(node);
    std::ostringstream out;
    out << kDeclaration;
    document.save(out, "    ", pugi::format_indent | pugi::format_no_declaration,
                  pugi::encoding_utf8);
    return out.str();
}

bool FileSettings::save() {
    const std::filesystem::path temporary = temporaryPath();
    std::error_code error;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), error);
    if (!writeSynced(temporary, serialize())) {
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
