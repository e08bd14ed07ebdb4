#pragma once

#include "services/Fonts.h"

#include <map>
#include <string>

struct _TTF_Font;

namespace stage {

// Text through SDL2_ttf, in DejaVu Sans by default and Debian's DejaVu files
// for the other faces, blended (anti-aliased) into a premultiplied image. A
// line break starts a new line. Text with
// Devanagari in it is set in a Devanagari face (whose Latin letters serve
// the rest of it), shaped by HarfBuzz as Devanagari: vowel signs reordered,
// conjuncts joined.
class SdlFonts : public Fonts {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDevanagariFont =
        "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";

    explicit SdlFonts(std::string fontFile = kDefaultFont,
                      std::string devanagariFile = kDevanagariFont);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Nothing when the font cannot be opened; empty text gives an image one
    // line high and 0 wide.
    using Fonts::renderText;
    std::optional<Image> renderText(const std::string& text, float pointSize, Color4B color,
                                    FontFace face) override;
    bool canDraw(const std::string& text, FontFace face) override;

    // The file a face is set from, in place of Debian's.
    void setFaceFile(FontFace face, std::string file);

private:
    // The faces by FontFace, then the Devanagari face.
    static constexpr int kDevanagari = kFontFaceCount;
    struct Opened {
        std::string file;
        bool failed = false;
        std::map<int, _TTF_Font*> sizes; // by point size
    };

    _TTF_Font* fontFor(const std::string& text, FontFace face, int pointSize);
    _TTF_Font* font(int which, int pointSize);

    Opened faces_[kFontFaceCount + 1];
    bool ownsTtf_ = false;
    bool failed_ = false;
};

} // namespace stage
