/*
 * Draws text into images with SDL_ttf and tells whether a face has the glyphs for it. Both
 * renderText and canDraw go through fontFor, which picks the face, and then font, which opens it
 * or finds it in the cache. The cached fonts belong to this object, and a failure is remembered so
 * that it is not tried again at each call.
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

SdlFonts::SdlFonts(std::string fontFile, std::string devanagariFile) {
    for (int face = 1; face < kFontFaceCount; ++face)
        faces_[face].file = installedFontFile(static_cast<FontFace>(face));
    // Set after the loop, so the file passed in decides the sans face whatever the loop stored.
    faces_[static_cast<int>(FontFace::Sans)].file = std::move(fontFile);
    faces_[kDevanagari].file = std::move(devanagariFile);
    // Someone else started the library: ownsTtf_ stays false and the destructor leaves it running.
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
    // Fonts must be closed while the library still runs, so this comes before TTF_Quit.
    for (auto& face : faces_)
        for (auto& [size, f] : face.sizes)
            TTF_CloseFont(f);
    if (ownsTtf_)
        TTF_Quit();
}

void SdlFonts::setFaceFile(FontFace face, std::string file) {
    Opened& opened = faces_[static_cast<int>(face)];
    for (auto& [size, f] : opened.sizes)
        TTF_CloseFont(f);
    // A fresh entry also clears the failed mark, so the new file gets its own try. Font pointers
    // obtained earlier for this face are no longer valid.
    opened = Opened{std::move(file), false, {}};
}

// Devanagari in its own face; a face that cannot be opened gives way to sans.
TTF_Font* SdlFonts::fontFor(const std::string& text, FontFace face, int pointSize) {
    // One Devanagari character sends the whole text to that face, and there is no fall back to
    // sans from here.
    if (hasDevanagari(text))
        return font(kDevanagari, pointSize);
    TTF_Font* f = font(static_cast<int>(face), pointSize);
    return f || face == FontFace::Sans ? f : font(static_cast<int>(FontFace::Sans), pointSize);
}

// Opened once per face and point size; a font file that cannot be opened
// is reported once and then left alone.
TTF_Font* SdlFonts::font(int which, int pointSize) {
    Opened& face = faces_[which];
    if (failed_ || face.failed)
        return nullptr;
    const auto it = face.sizes.find(pointSize);
    if (it != face.sizes.end())
        return it->second;
    TTF_Font* opened = TTF_OpenFont(face.file.c_str(), pointSize);
    if (!opened) {
        const bool givesWay = which != static_cast<int>(FontFace::Sans) && which != kDevanagari;
        log("cannot open font '%s': %s%s", face.file.c_str(), TTF_GetError(),
            givesWay ? " (its text is set in the sans face)" : "");
        face.failed = true;
        return nullptr;
    }
    // Shaping needs script and direction set on the font; if that fails, the font is still kept
    // and used.
    if (which == kDevanagari && (TTF_SetFontScriptName(opened, "Deva") != 0 ||
                                 TTF_SetFontDirection(opened, TTF_DIRECTION_LTR) != 0))
        log("SDL2_ttf shapes no Devanagari (built without HarfBuzz?): %s", TTF_GetError());
    face.sizes.emplace(pointSize, opened);
    return opened;
}

bool SdlFonts::canDraw(const std::string& text, FontFace face) {
    // Whether a glyph is there does not depend on the size.
    TTF_Font* f = fontFor(text, face, 16);
    // The face tested is the one renderText would use, sans included when the wanted face gave
    // way. Empty text passes as soon as a font opens.
    if (!f)
        return false;
    for (char32_t c : codePointsOf(text))
        if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)))
            return false;
    return true;
}

std::optional<Image> SdlFonts::renderText(const std::string& text, float pointSize, Color4B color,
                                          FontFace face) {
    // Rounded to whole points and at least 1: 15.5 becomes 16, and 0.3 rounds to 0 and is raised
    // to 1.
    const int points = std::max(1, static_cast<int>(std::lround(pointSize)));
    TTF_Font* f = fontFor(text, face, points);
    if (!f)
        return std::nullopt;
    // SDL_ttf treats text of zero width as an error, so an empty line gets an image that carries
    // only the line height.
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
