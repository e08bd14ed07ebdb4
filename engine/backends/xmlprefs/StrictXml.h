#pragma once

#include <string>

namespace pugi {
class xml_node;
}

namespace stage::xmlprefs {

// pugixml reads leniently: it takes in bytes that are not UTF-8, characters
// XML 1.0 forbids (&#1;), a repeated attribute or `]]>` in text. What the
// game writes must still be XML that a strict parser (expat, Android's own)
// accepts, so kept entries are cleaned when read and every text is escaped
// when written. Names are kept only in ASCII (Android's element and
// attribute names all are), so that no parser's tables of name characters
// can differ on them.

// Drops bytes that are not UTF-8 and characters outside XML's Char (controls
// other than tab, line feed and carriage return; surrogates; U+FFFE and
// U+FFFF). Returns whether anything was dropped.
bool dropForbiddenCharacters(std::string& text);

// An XML name of ASCII letters, digits, '_', ':', '.' and '-', not starting
// with a digit, '.' or '-'.
bool isPlainName(const char* name);

// Cleans an entry read from a file so that it can be written back: the
// forbidden characters of its texts and attribute values, a repeated
// attribute and any element or attribute whose name is not plain are dropped.
// Returns what was dropped, in words ("" when nothing was).
std::string cleanEntry(pugi::xml_node& entry);

// Appends ` name="value"` (or with single quotes when that needs fewer
// escapes).
void appendAttribute(std::string& out, const char* name, const std::string& value);

// Appends `element` and everything below it, compactly (no white space is
// added, an empty element is `<a/>`, so rewriting a file never makes it
// grow), walking the tree without recursion so that no depth can exhaust the
// stack.
void appendElement(std::string& out, const pugi::xml_node& element);

} // namespace stage::xmlprefs
