#include "backends/xmlprefs/PrefsXml.h"

#include "core/Log.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>
#include <variant>

namespace stage {
namespace {

// Android writes exactly this declaration; pugixml's own uses double quotes.
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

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

#if !defined(__cpp_lib_to_chars)
// The C++ library of Debian's emscripten (the web build) reads and writes
// only whole numbers with std::from_chars and std::to_chars; floats go
// through the C library there, held to what from_chars accepts: the whole
// text, no leading blank or '+', no hexadecimal.
template <> std::optional<float> parseNumber<float>(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos)
        return std::nullopt;
    errno = 0;
    char* stop = nullptr;
    const float value = std::strtof(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || errno == ERANGE)
        return std::nullopt;
    return value;
}
#endif

// The shortest text that reads back as the same float (0.89f is "0.89"),
// with Java's names for the special values so Float.parseFloat reads it too.
std::string formatFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // The fewest significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            break;
    }
    return buffer;
#endif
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

} // namespace

PrefsXml::PrefsXml() : others_(std::make_unique<pugi::xml_document>()) {
    others_->append_child("map");
}

PrefsXml::~PrefsXml() = default;

void PrefsXml::clear() {
    values_.clear();
    others_->reset();
    others_->append_child("map");
}

std::optional<std::string> PrefsXml::parse(const std::string& text) {
    clear();
    pugi::xml_document document;
    // Whitespace alone between elements is layout, but as the whole text of
    // a <string> it is the value, to be kept.
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        return std::string(result.description()) + " at byte " + std::to_string(result.offset);
    if (std::string(document.document_element().name()) != "map")
        return std::string("no <map> element");
    pugi::xml_node others = others_->child("map");
    for (const pugi::xml_node& node : document.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string key = node.attribute("name").value();
        const std::optional<Settings::Value> value = typedValue(node);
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
    return std::nullopt;
}

bool PrefsXml::set(const std::string& key, Settings::Value value) {
    bool changed = false;
    pugi::xml_node others = others_->child("map");
    for (pugi::xml_node node = others.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (key == node.attribute("name").value()) {
            others.remove_child(node);
            changed = true;
        }
        node = next;
    }
    return values_.set(key, value) || changed;
}

std::string PrefsXml::serialize() const {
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

bool XmlSettings::getBool(const std::string& key, bool fallback) const {
    return xml_.values().get(key, fallback);
}

int XmlSettings::getInt(const std::string& key, int fallback) const {
    return xml_.values().get(key, fallback);
}

float XmlSettings::getFloat(const std::string& key, float fallback) const {
    return xml_.values().get(key, fallback);
}

void XmlSettings::setBool(const std::string& key, bool value) {
    set(key, value);
}

void XmlSettings::setInt(const std::string& key, int value) {
    set(key, value);
}

void XmlSettings::setFloat(const std::string& key, float value) {
    set(key, value);
}

void XmlSettings::set(const std::string& key, Value value) {
    if (xml_.set(key, value))
        dirty_ = true;
}

std::vector<Settings::Entry> XmlSettings::entries() const {
    return xml_.values().entries();
}

void XmlSettings::flush() {
    if (dirty_ && store(xml_.serialize()))
        dirty_ = false;
}

} // namespace stage
