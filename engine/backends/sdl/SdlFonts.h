#pragma once

#include "services/Fonts.h"

#include <map>
#include <string>

struct _TTF_Font;

namespace stage {

// Text through SDL2_ttf, in DejaVu Sans by default, blended (anti-aliased)
// into a premultiplied image. A line break starts a new line. Text with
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
    std::optional<Image> renderText(const std::string& text, float pointSize,
                                    Color4B color) override;

private:
    enum class Face { Default, Devanagari };
    struct Opened {
        std::string file;
        bool failed = false;
        std::map<int, _TTF_Font*> sizes; // by point size
    };

    _TTF_Font* font(Face face, int pointSize);

    Opened faces_[2];
    bool ownsTtf_ = false;
    bool failed_ = false;
};

} // namespace stage
