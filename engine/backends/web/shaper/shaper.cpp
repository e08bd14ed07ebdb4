// The web's text shaper: HarfBuzz in a WebAssembly module of its own, which
// the page instantiates only for a language whose script needs shaping (it
// comes in that language's pack), so the game's own module stays as small
// as an English player needs it. stage_shaper.js drives it: it copies a
// face's bytes and a line's UTF-8 text into this module's memory, calls
// these functions and reads the glyphs back.
#include <cstdint>
#include <cstdlib>
#include <hb.h>

namespace {

// One shaped glyph: the font's glyph, its cluster, its pen's advance and
// offsets, in font units.
struct Placed {
    int32_t glyph;
    int32_t advance;
    int32_t xOffset;
    int32_t yOffset;
};

Placed* placed = nullptr;
unsigned placedCount = 0;
char nameBuffer[64];

} // namespace

extern "C" {

// A face of the font bytes at `bytes` (the module's memory, kept until the
// page goes), or null when they are no font.
__attribute__((used, visibility("default"))) hb_font_t* shaper_open(const char* bytes,
                                                                    unsigned size) {
    hb_blob_t* blob = hb_blob_create(bytes, size, HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return nullptr;
    }
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    return font;
}

// Shapes a line; returns how many glyphs shaper_glyphs() then holds.
__attribute__((used, visibility("default"))) unsigned shaper_shape(hb_font_t* font,
                                                                   const char* text, int size) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text, size, 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* place = hb_buffer_get_glyph_positions(buffer, &count);
    std::free(placed);
    placed = static_cast<Placed*>(std::malloc(sizeof(Placed) * (count ? count : 1)));
    placedCount = placed ? count : 0;
    for (unsigned i = 0; i < placedCount; ++i)
        placed[i] = {static_cast<int32_t>(info[i].codepoint), place[i].x_advance, place[i].x_offset,
                     place[i].y_offset};
    hb_buffer_destroy(buffer);
    return placedCount;
}

__attribute__((used, visibility("default"))) const Placed* shaper_glyphs() {
    return placed;
}

// The glyph's name in the font ("hadeva"), empty where it has none.
__attribute__((used, visibility("default"))) const char* shaper_glyph_name(hb_font_t* font,
                                                                           unsigned glyph) {
    nameBuffer[0] = 0;
    hb_font_get_glyph_name(font, glyph, nameBuffer, sizeof nameBuffer);
    return nameBuffer;
}

} // extern "C"
