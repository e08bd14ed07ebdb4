/*
 * Turns one entry of a settings document into text that strict XML allows, in two stages.
 * cleanEntry edits the entry's tree in place when it is read, and appendElement writes that tree
 * out later without checking names or characters itself, so the cleaning has to come first. Typed
 * entries have no tree at that point: their writer cleans the key with dropForbiddenCharacters and
 * passes it to appendAttribute. Both tree walks are loops rather than recursion, so a deeply
 * nested entry does not use up the call stack.
 */
#include "backends/xmlprefs/StrictXml.h"

#include <algorithm>
#include <cstdint>
#include <pugixml.hpp>
#include <vector>

namespace stage::xmlprefs {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` (the shortest form,
// no surrogate, at most U+10FFFF) and its code point; 0 when there is none.
size_t utf8Sequence(const std::string& text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the range of the second byte
    // Narrowing the second byte is enough to reject the bad forms: E0 80 would start an overlong
    // form, ED A0 a surrogate (U+D800), F4 90 a value past U+10FFFF. C0, C1 and F5 upwards can
    // start nothing valid and fall to the last branch.
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        low = first == 0xe0 ? 0xa0 : 0x80;
        high = first == 0xed ? 0x9f : 0xbf;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        low = first == 0xf0 ? 0x90 : 0x80;
        high = first == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The length test must stay first: it keeps byte(1) from reading past the end when the text
    // stops in mid-sequence.
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    // Strips the length marker from the first byte. For C3 A9 the length is 2, the mask 0x1f
    // leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    codePoint = first & (0xff >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(i)))
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    return length;
}

// Surrogates are not tested here because utf8Sequence has already refused them.
bool isXmlChar(uint32_t c) {
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return c != 0xfffe && c != 0xffff;
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

// The next node after `node` and all below it, in document order, without
// leaving `root`; none at the end.
pugi::xml_node following(pugi::xml_node node, const pugi::xml_node& root) {
    // Climbing stops at `root` before its siblings are looked at, so a walk over one entry cannot
    // run on into the next.
    while (node && node != root) {
        if (pugi::xml_node sibling = node.next_sibling())
            return sibling;
        node = node.parent();
    }
    return {};
}

struct Dropped {
    bool characters = false, repeated = false, names = false;

    std::string describe() const {
        std::vector<std::string> parts;
        if (characters)
            parts.push_back("bytes that are not UTF-8 or characters XML does not allow");
        if (repeated)
            parts.push_back("a repeated attribute");
        if (names)
            parts.push_back("a name outside ASCII");
        std::string text;
        for (size_t i = 0; i < parts.size(); ++i)
            text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
        return text;
    }
};

// The first attribute of a given name stays and later ones go. The next attribute is fetched
// before the current one can be removed, since a removed handle leads nowhere.
void cleanAttributes(pugi::xml_node& element, Dropped& dropped) {
    std::vector<std::string> seen;
    for (pugi::xml_attribute a = element.first_attribute(); a;) {
        const pugi::xml_attribute next = a.next_attribute();
        const std::string name = a.name();
        if (!isPlainName(a.name())) {
            dropped.names = true;
            element.remove_attribute(a);
        } else if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            dropped.repeated = true;
            element.remove_attribute(a);
        } else {
            seen.push_back(name);
            std::string value = a.value();
            if (dropForbiddenCharacters(value)) {
                dropped.characters = true;
                a.set_value(value.c_str());
            }
        }
        a = next;
    }
}

void appendEscapedText(std::string& out, const std::string& text) {
    for (char c : text) {
        // The test looks at `out`, not `text`, so it also sees a "]]" that ended the text node
        // before: removing a comment can leave "]]" and ">" as neighbouring nodes.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>' && out.size() >= 2 && out.compare(out.size() - 2, 2, "]]") == 0)
            out += "&gt;"; // "]]>" may not stand in text
        else if (c == '\r')
            out += "&#13;"; // a parser would read a bare one as a line feed
        else
            out += c;
    }
}

} // namespace

bool dropForbiddenCharacters(std::string& text) {
    std::string clean;
    bool dropped = false;
    for (size_t at = 0; at < text.size();) {
        uint32_t codePoint = 0;
        const size_t length = utf8Sequence(text, at, codePoint);
        // A malformed byte is skipped alone, so reading resumes at the very next one: in C3
        // followed by "b", only C3 goes and "b" stays. A well-formed but forbidden character goes
        // whole.
        if (length == 0 || !isXmlChar(codePoint)) {
            dropped = true;
            at += std::max<size_t>(length, 1);
            continue;
        }
        clean.append(text, at, length);
        at += length;
    }
    if (dropped)
        text = std::move(clean);
    return dropped;
}

bool isPlainName(const char* name) {
    // An empty name fails here, because its terminator is no name start, so the loop below never
    // begins past the end.
    if (!name || !isNameStart(name[0]))
        return false;
    for (const char* c = name + 1; *c; ++c)
        if (!isNameStart(*c) && !(*c >= '0' && *c <= '9') && *c != '.' && *c != '-')
            return false;
    return true;
}

std::string cleanEntry(pugi::xml_node& entry) {
    Dropped dropped;
    for (pugi::xml_node node = entry; node;) {
        const pugi::xml_node_type type = node.type();
        bool remove = false;
        if (type == pugi::node_element) {
            // The entry's own name is left to the caller, which must have checked it: removing the
            // entry here would pull it from under the walk.
            if (node != entry && !isPlainName(node.name()))
                remove = dropped.names = true;
            else
                cleanAttributes(node, dropped);
        } else if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            std::string text = node.value();
            if (dropForbiddenCharacters(text)) {
                dropped.characters = true;
                node.set_value(text.c_str());
            }
        } else {
            remove = true; // comments and instructions are neither read nor written
        }
        // Found before the removal, while the node still has its links. A removed node's children
        // are skipped with it, so nothing below it is visited or reported.
        const pugi::xml_node next =
            !remove && node.first_child() ? node.first_child() : following(node, entry);
        if (remove)
            node.parent().remove_child(node);
        node = next;
    }
    return dropped.describe();
}

void appendAttribute(std::string& out, const char* name, const std::string& value) {
    // The quote that needs the fewer escapes, as the text read must have had.
    const auto count = [&](char c) { return std::count(value.begin(), value.end(), c); };
    // For say "hi" the counts are 2 and 0, so single quotes are used and nothing is escaped; a tie
    // takes double quotes.
    const char quote = count('"') > count('\'') ? '\'' : '"';
    out += ' ';
    out += name;
    out += '=';
    out += quote;
    for (char c : value) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == quote)
            out += quote == '"' ? "&quot;" : "&apos;";
        else if (c == '\t')
            out += "&#9;"; // bare white space in a value is read as a space
        else if (c == '\n')
            out += "&#10;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    out += quote;
}

// For a <set> holding a <string> with text "a", both opening tags and the text are written going
// down; the text has no sibling, so the inner loop climbs, writing </string> and then </set>, and
// stops at `element`. A childless element closes itself with "/>" and gets no end tag.
void appendElement(std::string& out, const pugi::xml_node& element) {
    for (pugi::xml_node node = element;;) {
        if (node.type() == pugi::node_element) {
            out += '<';
            out += node.name();
            for (const pugi::xml_attribute& a : node.attributes())
                appendAttribute(out, a.name(), a.value());
            if (node.first_child()) {
                out += '>';
                node = node.first_child();
                continue;
            }
            out += "/>";
        } else if (node.type() == pugi::node_pcdata) {
            appendEscapedText(out, node.value());
        } else if (node.type() == pugi::node_cdata) {
            out += "<![CDATA[";
            out += node.value();
            out += "]]>";
        }
        // Up through the elements this node ends, to the next node to write.
        while (node != element && !node.next_sibling()) {
            node = node.parent();
            out += "</";
            out += node.name();
            out += '>';
        }
        if (node == element)
            return;
        node = node.next_sibling();
    }
}

} // namespace stage::xmlprefs
