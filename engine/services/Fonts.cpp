#include "services/Fonts.h"

namespace stage {

// U+0900 to U+097F is E0 A4 80 to E0 A5 BF in UTF-8.
bool hasDevanagari(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE0 &&
            (static_cast<unsigned char>(text[i + 1]) & 0xFE) == 0xA4)
            return true;
    return false;
}

} // namespace stage
