#pragma once

#include "services/Fonts.h"

#include <map>
#include <string>

struct _TTF_Font;

namespace stage {

// Text through SDL2_ttf, in DejaVu Sans by default, blended (anti-aliased)
// into a premultiplied image. A line break starts a new line.
class SdlFonts : public Fonts {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit SdlFonts(std::string fontFile = kDefaultFont);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Nothing when the font cannot be opened; empty text gives an image one
    // line high and 0 wide.
    std::optional<Image> renderText(const std::string& text, float pointSize,
                                    Color4B color) override;

private:
    _TTF_Font* font(int pointSize);

    std::string fontFile_;
    bool ownsTtf_ = false;
    bool failed_ = false;
    std::map<int, _TTF_Font*> fonts_; // by point size
};

} // namespace stage
