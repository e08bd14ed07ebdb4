#include "backends/xmlprefs/PrefsXml.h"

#include "backends/xmlprefs/StrictXml.h"
#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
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

PrefsXml::PrefsXml() {
    clear();
}

PrefsXml::~PrefsXml() = default;

PrefsXml::PrefsXml(PrefsXml&& other) noexcept : PrefsXml() {
    *this = std::move(other);
}

// A swap, so that the text moved from is still a whole (empty or older) one.
PrefsXml& PrefsXml::operator=(PrefsXml&& other) noexcept {
    std::swap(values_, other.values_);
    std::swap(others_, other.others_);
    return *this;
}

void PrefsXml::clear() {
    values_.clear();
    others_ = std::make_unique<pugi::xml_document>();
    others_->append_child("map");
}

std::optional<std::string> PrefsXml::parse(const std::string& given, bool report) {
    clear();
    // The parser would take a NUL for the end of the text (and the rest for
    // missing): like every other byte XML does not allow, it is dropped.
    std::string withoutNul;
    if (given.find('\0') != std::string::npos) {
        withoutNul = given;
        withoutNul.erase(std::remove(withoutNul.begin(), withoutNul.end(), '\0'), withoutNul.end());
        if (report)
            log("settings: the text held NUL bytes: read without them");
    }
    const std::string& text = withoutNul.empty() ? given : withoutNul;
    auto document = std::make_unique<pugi::xml_document>();
    // Whitespace alone between elements is layout, but as the whole text of
    // a <string> it is the value, to be kept. As a fragment, what stands
    // outside the root stays in the tree, to be judged below.
    const pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
    if (!result)
        return std::string(result.description()) + " at byte " + std::to_string(result.offset);
    if (const std::string reason = notASettingsDocument(*document); !reason.empty())
        return reason;
    readEntries(std::move(document), text, report);
    return std::nullopt;
}

namespace {

// The white space that stood right before `entry` in `text`, so that a kept
// entry is written back laid out as it was read and never larger. Each run
// ends at its own element's '<', so the runs of all entries together are no
// longer than the text; where the element's place is not known (the parser
// converted the text), nothing.
std::string layoutBefore(const pugi::xml_node& entry, const std::string& text) {
    const ptrdiff_t name = entry.offset_debug();
    if (name < 1 || static_cast<size_t>(name) > text.size() || text[name - 1] != '<')
        return "";
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t start = static_cast<size_t>(name) - 1;
    while (start > 0 && isSpace(text[start - 1]))
        --start;
    return text.substr(start, static_cast<size_t>(name) - 1 - start);
}

// Removes a kept entry and the white space it was read with.
void removeWithLayout(pugi::xml_node& map, const pugi::xml_node& entry) {
    if (entry.previous_sibling().type() == pugi::node_pcdata)
        map.remove_child(entry.previous_sibling());
    map.remove_child(entry);
}

} // namespace

// Typed entries become values; every other entry is kept, cleaned so that
// it can be written back as strict XML, in the document itself, after the
// white space that stood before it (as a text node of its own).
void PrefsXml::readEntries(std::unique_ptr<pugi::xml_document> document, const std::string& text,
                           bool report) {
    pugi::xml_node map = document->document_element();
    std::map<std::string, pugi::xml_node> kept; // by name, the kept entries read so far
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
            if (report)
                log("settings: entry <%s> has a name outside ASCII: dropped", type.c_str());
            map.remove_child(entry);
            continue;
        }
        const std::string layout = layoutBefore(entry, text);
        const std::string dropped = xmlprefs::cleanEntry(entry);
        const std::string key = entry.attribute("name").value();
        if (report && !dropped.empty())
            log("settings: entry <%s name=\"%s\"> held %s: dropped from it", type.c_str(),
                key.c_str(), dropped.c_str());
        // One entry per name, as Android reads the file: the last one wins.
        if (!key.empty()) {
            values_.erase(key);
            if (const auto earlier = kept.find(key); earlier != kept.end()) {
                removeWithLayout(map, earlier->second);
                kept.erase(earlier);
            }
        }
        const std::optional<Settings::Value> value = typedValue(entry);
        if (!key.empty() && value) {
            values_.set(key, *value);
            map.remove_child(entry);
            continue;
        }
        if (report && isTypedElement(type))
            log("settings: entry <%s name=\"%s\"> has no readable value: kept as it is, read as "
                "absent",
                type.c_str(), key.c_str());
        if (!layout.empty())
            map.insert_child_before(pugi::node_pcdata, entry).set_value(layout.c_str());
        if (!key.empty())
            kept[key] = entry;
    }
    others_ = std::move(document);
}

// One value per key, as in Android's map: a written value replaces every
// entry of another type under the same name (and the layout before it).
bool PrefsXml::set(const std::string& key, Settings::Value value) {
    bool changed = false;
    pugi::xml_node others = others_->child("map");
    for (pugi::xml_node node = others.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_element && key == node.attribute("name").value()) {
            removeWithLayout(others, node);
            changed = true;
        }
        node = next;
    }
    return values_.set(key, value) || changed;
}

// Typed entries first, one a line as Android writes them, then the kept
// ones as they were read.
std::string PrefsXml::serialize() const {
    std::string out = kDeclaration;
    const pugi::xml_node kept = others_->document_element();
    if (values_.values().empty() && !kept.first_child())
        return out + "<map />\n";
    out += "<map>";
    for (const auto& [key, value] : values_.values()) {
        out += "\n    ";
        appendTypedEntry(out, key, value);
    }
    for (const pugi::xml_node& node : kept.children()) {
        if (node.type() == pugi::node_pcdata)
            out += node.value(); // the white space it was read with
        else
            xmlprefs::appendElement(out, node);
    }
    return out + "\n</map>\n";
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
        changes_[key] = value;
}

std::vector<Settings::Entry> XmlSettings::entries() const {
    return xml_.values().entries();
}

std::string XmlSettings::mergeOnto(const std::optional<std::string>& current, std::string& damage) {
    merged_ = PrefsXml();
    if (current) {
        if (const std::optional<std::string> failure = merged_.parse(*current, false)) {
            damage = *failure;
            merged_.parse(xml_.serialize(), false);
        }
    }
    for (const auto& [key, value] : changes_)
        merged_.set(key, value);
    return merged_.serialize();
}

void XmlSettings::flush() {
    if (changes_.empty() || !save())
        return;
    xml_ = std::move(merged_);
    changes_.clear();
}

} // namespace stage
