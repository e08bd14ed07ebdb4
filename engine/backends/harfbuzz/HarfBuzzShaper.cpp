/*
 * Turns font bytes into HarfBuzz fonts and lines of text into placed glyphs. open comes first: the
 * index it returns is the face that shape expects. Fonts are only added until the destructor, so
 * an index stays valid for the shaper's life.
 */
#include "backends/harfbuzz/HarfBuzzShaper.h"

#include <hb.h>

namespace stage {

HarfBuzzShaper::~HarfBuzzShaper() {
    for (hb_font_t* font : fonts_)
        hb_font_destroy(font);
}

// At the face's own scale (units per em), so the places come in its units.
int HarfBuzzShaper::open(const std::vector<unsigned char>& bytes) {
    // READONLY without a destroy callback means the bytes are not copied: the caller's vector must
    // stay alive and unchanged as long as the font is used.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    // The face holds its own reference to the blob, as the font later does to the face, so ours
    // can go at once.
    hb_blob_destroy(blob);
    // Bytes that are no font give an empty face, not a null one, hence the test on glyphs.
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return -1;
    }
    fonts_.push_back(hb_font_create(face));
    hb_face_destroy(face);
    return static_cast<int>(fonts_.size()) - 1;
}

std::vector<TextShaper::Glyph> HarfBuzzShaper::shape(int face, const std::string& line) {
    // Also catches the -1 of a failed open.
    if (face < 0 || face >= static_cast<int>(fonts_.size()))
        return {};
    hb_font_t* font = fonts_[static_cast<size_t>(face)];
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, line.c_str(), static_cast<int>(line.size()), 0, -1);
    // Script and direction are guessed from the text, so this must follow the adding and precede
    // hb_shape.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* place = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<Glyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        char name[64] = {};
        // After shaping, codepoint holds a glyph index, no longer a Unicode character.
        hb_font_get_glyph_name(font, info[i].codepoint, name, sizeof name);
        glyphs.push_back({static_cast<int>(info[i].codepoint), name, place[i].x_advance,
                          place[i].x_offset, place[i].y_offset});
    }
    // info and place point into the buffer, so it goes only after the copying.
    hb_buffer_destroy(buffer);
    return glyphs;
}

} // namespace stage
