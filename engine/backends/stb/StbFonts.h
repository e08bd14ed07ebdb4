#pragma once

#include "backends/stb/TextShaper.h"
#include "services/Fonts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stage {

// Text through stb_truetype (Debian's libstb-dev headers), in DejaVu Sans by
// default and Debian's DejaVu files for the other faces: the web build's fonts, where SDL2_ttf
// cannot be had. Sized as SDL2_ttf sizes it (a point is a pixel of the em), anti-aliased, lines
// broken only at line breaks and set flush left. Text with Devanagari in it
// is set in a Devanagari face (whose Latin letters serve the rest of it) and
// shaped by the shaper given: vowel signs reordered, conjuncts taken from
// the font (with none, letter by letter, which Devanagari is not, said
// once). Other text is set letter by letter with the font's kerning. It
// runs anywhere, so the desktop's tests hold it to the same contract as
// SDL2_ttf.
class StbFonts : public Fonts {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDevanagariFont =
        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";

    explicit StbFonts(std::string fontFile = kDefaultFont,
                      std::string devanagariFile = kDevanagariFont,
                      std::unique_ptr<TextShaper> shaper = nullptr);
    ~StbFonts() override;
    StbFonts(const StbFonts&) = delete;
    StbFonts& operator=(const StbFonts&) = delete;

    using Fonts::renderText;
    std::optional<Image> renderText(const std::string& text, float pointSize, Color4B color,
                                    FontFace face) override;
    bool canDraw(const std::string& text, FontFace face) override;

    // The file a face is set from, in place of Debian's.
    void setFaceFile(FontFace face, std::string file);

    // A glyph of a line as it is drawn: the font's glyph, its name where the
    // shaper knows it ("hadeva"), and where its pen stands, in pixels from
    // the line's left edge and up from the baseline.
    struct PlacedGlyph {
        int glyph = 0;
        std::string name;
        float x = 0;
        float y = 0;
    };
    // One line's glyphs from left to right, in the face its text is set in;
    // empty when that face cannot be opened.
    std::vector<PlacedGlyph> layOut(const std::string& line, float pointSize,
                                    FontFace face = FontFace::Sans);

private:
    struct Font;
    struct Line;
    // The faces by FontFace, then the Devanagari face.
    static constexpr int kDevanagari = kFontFaceCount;
    static constexpr int kSlots = kFontFaceCount + 1;
    // Devanagari in its own face; a face that cannot be opened gives way to sans.
    Font* fontFor(const std::string& text, FontFace face);
    // Read once; a file that cannot be read or is no font is reported once.
    Font* font(int which);
    Line lineOf(Font& f, const std::string& line, float scale);

    std::string files_[kSlots];
    std::unique_ptr<Font> fonts_[kSlots];
    bool failed_[kSlots] = {};
    std::unique_ptr<TextShaper> shaper_;
};

} // namespace stage
