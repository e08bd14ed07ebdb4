/*
 * Picks the installed font file for a face and examines UTF-8 text byte by byte, either to spot
 * Devanagari or to decode it into code points. The functions keep no state and do not depend on
 * each other.
 */
#include "services/Fonts.h"

namespace stage {

const char* installedFontFile(FontFace face) {
    switch (face) {
    case FontFace::SansOblique:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    case FontFace::Serif:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    case FontFace::SerifItalic:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf";
    case FontFace::Sans:
        break;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// U+0900 to U+097F is E0 A4 80 to E0 A5 BF in UTF-8.
bool hasDevanagari(const std::string& text) {
    // The second byte is A4 or A5, which differ in the lowest bit alone, so masking with FE
    // matches both.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE0 &&
            (static_cast<unsigned char>(text[i + 1]) & 0xFE) == 0xA4)
            return true;
    return false;
}

std::vector<char32_t> codePointsOf(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1f
                      : length == 3 ? lead & 0x0f
                                    : lead & 0x07;
        // Checking the length here keeps the loop below inside the text. E0 A4 85 builds up as 0,
        // 0x24, then 0x905.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            cp = (cp << 6) | (next & 0x3f);
        }
        out.push_back(valid ? cp : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a good character behind it survives:
        // E0 41 gives U+FFFD, then 'A'.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

} // namespace stage
