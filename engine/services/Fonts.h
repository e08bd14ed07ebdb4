#pragma once

#include "core/Color.h"
#include "services/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace stage {

// How a line is lettered: its family, and whether it leans.
enum class FontFace { Sans, SansOblique, Serif, SerifItalic };
inline constexpr int kFontFaceCount = 4;

// Where Debian keeps each face (fonts-dejavu-core, fonts-dejavu-extra).
const char* installedFontFile(FontFace face);

// Text rendered to a premultiplied image, for Label nodes. Text with
// Devanagari in it is set in the Devanagari face whatever face is asked for;
// a face whose file cannot be opened gives way to the sans face, said once.
class Fonts {
public:
    virtual ~Fonts() = default;
    virtual std::optional<Image> renderText(const std::string& text, float pointSize, Color4B color,
                                            FontFace face) = 0;
    std::optional<Image> renderText(const std::string& text, float pointSize, Color4B color) {
        return renderText(text, pointSize, color, FontFace::Sans);
    }
    // Whether the font the text would be set in (as above) has a glyph for
    // each of its characters: false when that font is not there at all.
    virtual bool canDraw(const std::string& text, FontFace face) = 0;
};

// Whether the text has letters of the Devanagari block (U+0900 to U+097F):
// the fonts set such text in their Devanagari face, shaped.
bool hasDevanagari(const std::string& text);

// UTF-8 to code points; a malformed sequence is one replacement character.
std::vector<char32_t> codePointsOf(const std::string& text);

} // namespace stage
