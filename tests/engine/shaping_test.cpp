// Hindi set as Hindi: HarfBuzz's glyphs for words with vowel signs and
// conjuncts in the Devanagari face the game uses, and the pictures of them
// that SDL2_ttf (the desktop's words drawn at run time) and stb_truetype
// with a HarfBuzz shaper (the web's, whose HarfBuzz is a module of its own)
// draw.
#include "backends/harfbuzz/HarfBuzzShaper.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/stb/StbFonts.h"
#include "core/Log.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

// HarfBuzz's glyphs, as the web's fonts get them on the desktop.
class Shaper {
public:
    Shaper() {
        std::ifstream in(SdlFonts::kDevanagariFont, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        face_ = harfBuzz_.open(bytes_);
    }

    bool loaded() const { return face_ >= 0; }

    // The glyphs of text from left to right, as the shaper sets them.
    std::vector<Glyph> shape(const std::string& text) {
        std::vector<Glyph> glyphs;
        for (const auto& g : harfBuzz_.shape(face_, text))
            glyphs.push_back({g.name, g.advance});
        return glyphs;
    }

private:
    std::vector<unsigned char> bytes_; // outlives the shaper's face of them
    stage::HarfBuzzShaper harfBuzz_;
    int face_ = -1;
};

// Each glyph's name begins with the expected one, in order.
void expectGlyphs(const std::vector<Glyph>& glyphs, const std::vector<std::string>& expected) {
    ASSERT_EQ(glyphs.size(), expected.size());
    for (size_t i = 0; i < glyphs.size(); ++i)
        EXPECT_EQ(glyphs[i].name.rfind(expected[i], 0), 0u)
            << "glyph " << i << " is " << glyphs[i].name << ", not " << expected[i];
}

TEST(DevanagariShaping, GlyphsComeInVisualOrderWithTheISignBeforeItsConsonant) {
    Shaper shaper;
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

stage::StbFonts shapedStbFonts() {
    return stage::StbFonts(stage::StbFonts::kDefaultFont, stage::StbFonts::kDevanagariFont,
                           std::make_unique<stage::HarfBuzzShaper>());
}

TEST(DevanagariShaping, StbTruetypeDrawsTheISignLeftOfItsConsonant) {
    stage::StbFonts fonts = shapedStbFonts();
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
    stage::StbFonts fonts = shapedStbFonts();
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

// A page whose shaper has not come still draws the words, letter by letter,
// and says so once.
TEST(DevanagariShaping, StbFontsWithoutAShaperSetTheLettersInTheirOrderAndSaySo) {
    stage::StbFonts fonts;
    std::vector<std::string> lines;
    const int listener =
        stage::addLogListener([&lines](const std::string& line) { lines.push_back(line); });
    const auto laid = fonts.layOut("हि", 48);
    const auto drawn = fonts.renderText("हिन्दी", 48, {255, 255, 255, 255});
    stage::removeLogListener(listener);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_LT(laid[0].x, laid[1].x) << "ह first, as written";
    EXPECT_TRUE(drawn && drawn->width > 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no shaper"), std::string::npos) << lines[0];
}

} // namespace
