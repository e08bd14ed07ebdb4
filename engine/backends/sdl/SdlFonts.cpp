/*
 * Turns text into images with SDL2_ttf, opening the font file once for each point size used. The
 * constructor starts the library, renderText takes its font from the cache that font() fills, and
 * the destructor closes them. A failed start or open sets failed_ for good, and renderText then
 * gives nothing.
 */
#include "backends/sdl/SdlFonts.h"

#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

SdlFonts::SdlFonts(std::string fontFile) : fontFile_(std::move(fontFile)) {
    // A library already running was started elsewhere, so ownsTtf_ stays false and the destructor
    // does not shut it down.
    if (TTF_WasInit())
        return;
    if (TTF_Init() != 0) {
        log("cannot start the font library: %s", TTF_GetError());
        failed_ = true;
        return;
    }
    ownsTtf_ = true;
}

SdlFonts::~SdlFonts() {
    // Fonts are closed first, since they must not outlive the library.
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
    if (ownsTtf_)
        TTF_Quit();
}

// Opened once per point size; a font file that cannot be opened is
// reported once and then left alone.
TTF_Font* SdlFonts::font(int pointSize) {
    // Checked before the cache, so a failure at one size also stops sizes already opened.
    if (failed_)
        return nullptr;
    const auto it = fonts_.find(pointSize);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pointSize);
    if (!opened) {
        log("cannot open font '%s': %s", fontFile_.c_str(), TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    fonts_.emplace(pointSize, opened);
    return opened;
}

std::optional<Image> SdlFonts::renderText(const std::string& text, float pointSize, Color4B color) {
    // Rounded to whole points, at least 1: 12.5 gives 13, 0.3 gives 1.
    const int points = std::max(1, static_cast<int>(std::lround(pointSize)));
    TTF_Font* f = font(points);
    if (!f)
        return std::nullopt;
    if (text.empty()) {
        Image blank;
        blank.height = TTF_FontLineSkip(f);
        return blank;
    }
    const SDL_Color fg{color.r, color.g, color.b, color.a};
    // Wrapping at width 0 breaks lines only at line breaks.
    SDL_Surface* rendered = text.find('\n') == std::string::npos
                                ? TTF_RenderUTF8_Blended(f, text.c_str(), fg)
                                : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, 0);
    if (!rendered) {
        log("cannot render text '%s': %s", text.c_str(), TTF_GetError());
        return std::nullopt;
    }
    return imageFromSurface(rendered);
}

} // namespace stage
