#include "app/mechanics/TypedText.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace shaadi {
namespace {

enum class Script { Common, Latin, Devanagari };

// One code point from UTF-8 at `at` (moved past it); nothing for a broken
// sequence (an overlong form, a surrogate, past U+10FFFF, cut short), which
// is stepped over by one byte.
std::optional<char32_t> nextCodePoint(const std::string& s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + static_cast<size_t>(length) > s.size()) {
        ++at;
        return std::nullopt;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return std::nullopt;
    }
    at += static_cast<size_t>(length);
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The line in UTF-8, with `more` after it when given.
std::string asUtf8(const std::vector<char32_t>& line, std::optional<char32_t> more = {}) {
    std::string out;
    for (char32_t c : line)
        appendUtf8(out, c);
    if (more)
        appendUtf8(out, *more);
    return out;
}

std::vector<char32_t> codePoints(const std::string& s, bool* broken = nullptr) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < s.size();) {
        if (auto c = nextCodePoint(s, at))
            out.push_back(*c);
        else if (broken)
            *broken = true;
    }
    return out;
}

// Both fonts draw these: the space, digits and everyday punctuation (the
// Devanagari font's few ASCII signs).
bool isCommon(char32_t c) {
    return c == ' ' || (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '/' ||
           c == ':' || c == '\'' || c == '(' || c == ')' || c == '!' || c == '?';
}

// Markup's brackets and the double quote are no part of a name (and a
// recorded session's script could not type a quote back).
bool isMarkup(char32_t c) {
    return c == '<' || c == '>' || c == '"';
}

// Devanagari's block, and the joiners that choose how its conjuncts join.
bool isDevanagari(char32_t c) {
    return (c >= 0x900 && c <= 0x97F) || c == 0x200C || c == 0x200D;
}

// Marks that ride on the letter before them.
bool isMark(char32_t c) {
    return (c >= 0x900 && c <= 0x903) || (c >= 0x93A && c <= 0x93C) || (c >= 0x93E && c <= 0x94F) ||
           (c >= 0x951 && c <= 0x957) || (c >= 0x962 && c <= 0x963) || c == 0x200C || c == 0x200D;
}

// What is not text at all: C0 and C1 controls, line and paragraph breaks,
// direction overrides and isolates, the byte-order mark.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF ||
           c == 0x200E || c == 0x200F;
}

// Latin stands for whatever the card's faces draw; whether they do is the
// fonts' to say.
std::optional<Script> scriptOf(char32_t c) {
    if (isCommon(c))
        return Script::Common;
    if (isDevanagari(c))
        return Script::Devanagari;
    if (isMarkup(c) || isControl(c))
        return std::nullopt;
    return Script::Latin;
}

Script scriptOfLine(const std::vector<char32_t>& line) {
    for (char32_t c : line)
        if (auto s = scriptOf(c); s && *s != Script::Common)
            return *s;
    return Script::Common;
}

// Whole tags (<b>, </i>, <br/>) taken out of what was typed at once.
std::vector<char32_t> withoutTags(const std::vector<char32_t>& typed) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '<') {
            size_t end = i + 1;
            while (end < typed.size() && typed[end] != '>' && typed[end] != '<')
                ++end;
            if (end < typed.size() && typed[end] == '>') {
                i = end;
                continue;
            }
        }
        out.push_back(typed[i]);
    }
    return out;
}

int countLetters(const std::vector<char32_t>& line) {
    int n = 0;
    for (char32_t c : line)
        if (!isMark(c))
            ++n;
    return n;
}

} // namespace

Typing appendTyped(const std::string& text, const std::string& typed, int limit,
                   const Drawable& drawable) {
    Typing result;
    bool broken = false;
    std::vector<char32_t> line = codePoints(text);
    const std::vector<char32_t> incoming = withoutTags(codePoints(typed, &broken));
    result.refused = broken || incoming.size() != codePoints(typed).size();
    Script script = scriptOfLine(line);
    int letters = countLetters(line);
    bool letterRefused = false; // its marks go with it
    for (char32_t c : incoming) {
        const auto s = scriptOf(c);
        const bool space = c == ' ' || c == 0xA0;
        const bool badSpace = space && (line.empty() || line.back() == ' ' || line.back() == 0xA0);
        const bool otherScript =
            s && *s != Script::Common && script != Script::Common && *s != script;
        // A mark needs a letter to ride on; a letter needs room.
        const bool lonelyMark = isMark(c) && (line.empty() || line.back() == ' ' || letterRefused);
        const bool full = !isMark(c) && letters >= limit;
        const bool refused = isControl(c) || !s || badSpace || otherScript || lonelyMark || full;
        if (refused || !drawable(asUtf8(line, space ? char32_t(' ') : c))) {
            result.refused = true;
            letterRefused = letterRefused || !isMark(c);
            continue;
        }
        letterRefused = false;
        if (*s != Script::Common)
            script = *s;
        if (!isMark(c))
            ++letters;
        line.push_back(space ? char32_t(' ') : c);
    }
    result.text = asUtf8(line);
    return result;
}

std::string withoutLastCharacter(const std::string& text) {
    std::vector<char32_t> line = codePoints(text);
    if (!line.empty())
        line.pop_back();
    return asUtf8(line);
}

int letterCount(const std::string& text) {
    return countLetters(codePoints(text));
}

std::string plainLine(const std::string& kept, int limit, const Drawable& drawable) {
    std::string line = appendTyped("", kept, limit, drawable).text;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace shaadi
