#pragma once

#include "services/Fonts.h"

#include <memory>
#include <string>

namespace stage {

// Text through stb_truetype (Debian's libstb-dev headers), in DejaVu Sans by
// default: the web build's fonts, where SDL2_ttf cannot be had. Sized as
// SDL2_ttf sizes it (a point is a pixel of the em), anti-aliased, lines
// broken only at line breaks and set flush left. It runs anywhere, so the
// desktop's tests hold it to the same contract as SDL2_ttf.
class StbFonts : public Fonts {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit StbFonts(std::string fontFile = kDefaultFont);
    ~StbFonts() override;
    StbFonts(const StbFonts&) = delete;
    StbFonts& operator=(const StbFonts&) = delete;

    std::optional<Image> renderText(const std::string& text, float pointSize,
                                    Color4B color) override;

private:
    struct Font;
    // Read once; a file that cannot be read or is no font is reported once.
    const Font* font();

    std::string fontFile_;
    std::unique_ptr<Font> font_;
    bool failed_ = false;
};

} // namespace stage
