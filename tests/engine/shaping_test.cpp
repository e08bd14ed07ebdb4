// Hindi set as Hindi: HarfBuzz's glyphs for words with vowel signs and
// conjuncts in the Devanagari face the game uses, and the pictures of them
// that SDL2_ttf (the desktop's words drawn at run time) and stb_truetype
// with HarfBuzz (the web's) draw.
#include "backends/sdl/SdlFonts.h"
#include "backends/stb/StbFonts.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <hb.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using stage::Image;
using stage::SdlFonts;

// A glyph by its name in the font (Noto names its forms: "hadeva", the
// half form "naprehalfdeva", "ivowelsign03deva" for a sign of i sized to its
// consonant) and its advance in font units.
struct Glyph {
    std::string name;
    int advance;
};

class Shaper {
public:
    Shaper() {
        hb_blob_t* blob = hb_blob_create_from_file(SdlFonts::kDevanagariFont);
        face_ = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        font_ = hb_font_create(face_);
    }
    ~Shaper() {
        hb_font_destroy(font_);
        hb_face_destroy(face_);
    }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    bool loaded() const { return hb_face_get_glyph_count(face_) > 0; }

    // The glyphs of text from left to right, as the shaper sets them.
    std::vector<Glyph> shape(const std::string& text) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<Glyph> glyphs;
        for (unsigned i = 0; i < count; ++i) {
            char name[64] = {};
            hb_font_get_glyph_name(font_, info[i].codepoint, name, sizeof name);
            glyphs.push_back({name, position[i].x_advance});
        }
        hb_buffer_destroy(buffer);
        return glyphs;
    }

private:
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

// Each glyph's name begins with the expected one, in order.
void expectGlyphs(const std::vector<Glyph>& glyphs, const std::vector<std::string>& expected) {
    ASSERT_EQ(glyphs.size(), expected.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_EQ(glyphs[i].name.rfind(expected[i], 0), 0u)
            << "glyph " << i << " is " << glyphs[i].name << ", not " << expected[i];
}

TEST(DevanagariShaping, GlyphsComeInVisualOrderWithTheISignBeforeItsConsonant) {
    const Shaper shaper;
    ASSERT_TRUE(shaper.loaded()) << SdlFonts::kDevanagariFont;
    // हि: written ह then ि, drawn the sign first.
    expectGlyphs(shaper.shape("हि"), {"ivowelsign", "hadeva"});
    // हिन्दी: ह ि न ् द ी; न with its virama becomes a half form before द.
    expectGlyphs(shaper.shape("हिन्दी"),
                 {"ivowelsign", "hadeva", "naprehalf", "dadeva", "iivowelsign"});
    // शादी: nothing moves, one glyph per letter in the order written.
    expectGlyphs(shaper.shape("शादी"), {"shadeva", "aavowelsign", "dadeva", "iivowelsign"});
    // मेहँदी: the sign of e and the candrabindu ride on their letters.
    const auto mehndi = shaper.shape("मेहँदी");
    expectGlyphs(mehndi,
                 {"madeva", "evowelsign", "hadeva", "candrabindu", "dadeva", "iivowelsign"});
    EXPECT_EQ(mehndi[1].advance, 0);
    EXPECT_EQ(mehndi[3].advance, 0);
}

// Where `part` sits best inside `whole`, from the left, in pixels: the
// offset with the least difference of coverage.
int bestOffset(const Image& whole, const Image& part) {
    int best = -1;
    long bestDifference = std::numeric_limits<long>::max();
    for (int dx = 0; dx + part.width <= whole.width; ++dx) {
        long difference = 0;
        for (int y = 0; y < std::min(whole.height, part.height); ++y)
            for (int x = 0; x < part.width; ++x) {
                const int a = whole.rgba[(size_t(y) * whole.width + x + dx) * 4 + 3];
                const int b = part.rgba[(size_t(y) * part.width + x) * 4 + 3];
                difference += std::abs(a - b);
            }
        if (difference < bestDifference) {
            bestDifference = difference;
            best = dx;
        }
    }
    return best;
}

// Set in code-point order ह would stand at the left edge of हि; shaped,
// the sign's stem comes first and ह follows it.
void expectTheISignLeftOfItsConsonant(stage::Fonts& fonts) {
    const stage::Color4B white{255, 255, 255, 255};
    const auto ha = fonts.renderText("ह", 48, white);
    const auto hi = fonts.renderText("हि", 48, white);
    ASSERT_TRUE(ha && hi);
    ASSERT_GT(hi->width, ha->width);
    EXPECT_GT(bestOffset(*hi, *ha), ha->width / 4);
    const auto word = fonts.renderText("हिन्दी", 48, white);
    const auto latin = fonts.renderText("Hindi हिन्दी", 48, white);
    ASSERT_TRUE(word && latin);
    EXPECT_GT(latin->width, word->width) << "the Latin letters drawn too";
}

TEST(DevanagariShaping, SdlTtfDrawsTheISignLeftOfItsConsonant) {
    SdlFonts fonts;
    expectTheISignLeftOfItsConsonant(fonts);
}

TEST(DevanagariShaping, StbTruetypeDrawsTheISignLeftOfItsConsonant) {
    stage::StbFonts fonts;
    expectTheISignLeftOfItsConsonant(fonts);
}

// The web's fonts lay each word out as the shaper sets it: the glyphs of
// the font's own forms, left to right, every letter's pen right of the one
// before it (a sign that rides on its letter, with no advance, excepted).
TEST(DevanagariShaping, StbFontsLayTheShapersGlyphsOutInVisualOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> glyphs;
    };
    const std::vector<Case> cases = {
        {"हि", {"ivowelsign", "hadeva"}},
        {"हिन्दी", {"ivowelsign", "hadeva", "naprehalf", "dadeva", "iivowelsign"}},
        {"शादी", {"shadeva", "aavowelsign", "dadeva", "iivowelsign"}},
        {"मेहँदी", {"madeva", "evowelsign", "hadeva", "candrabindu", "dadeva", "iivowelsign"}},
    };
    stage::StbFonts fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto laid = fonts.layOut(c.text, 48);
        ASSERT_EQ(laid.size(), c.glyphs.size());
        float pen = -1;
        for (size_t i = 0; i < laid.size(); ++i) {
            EXPECT_EQ(laid[i].name.rfind(c.glyphs[i], 0), 0u)
                << "glyph " << i << " is " << laid[i].name << ", not " << c.glyphs[i];
            const bool riding = c.glyphs[i] == "evowelsign" || c.glyphs[i] == "candrabindu";
            if (!riding) {
                EXPECT_GT(laid[i].x, pen) << "glyph " << i << " stands left of the one before";
                pen = laid[i].x;
            }
        }
    }
    // Latin text is set letter by letter in the default face, as before.
    const auto latin = fonts.layOut("Shaadi", 48);
    ASSERT_EQ(latin.size(), 6u);
    EXPECT_TRUE(latin[0].name.empty()) << "not shaped";
}

} // namespace
