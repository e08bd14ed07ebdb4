// What Label nodes rely on from the Fonts service, run against SDL2_ttf and
// stb_truetype (the web build's).
#include "backends/sdl/SdlFonts.h"
#include "backends/stb/StbFonts.h"
#include "core/Log.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Fonts of the kind, from the sans file given; `face` set from `faceFile`
// when that is given, as the web sets its faces.
template <class Backend> struct Kind {
    // With no `faceFile` the `face` argument has no effect and the backend keeps the faces it
    // starts with.
    std::unique_ptr<stage::Fonts> make(std::string file = Backend::kDefaultFont,
                                       stage::FontFace face = stage::FontFace::Sans,
                                       std::string faceFile = {},
                                       std::string devanagari = Backend::kDevanagariFont) {
        auto fonts = std::make_unique<Backend>(file, devanagari);
        if (!faceFile.empty())
            fonts->setFaceFile(face, faceFile);
        return fonts;
    }
};
using Ttf = Kind<stage::SdlFonts>;
using Stb = Kind<stage::StbFonts>;

// Members are initialised in the order they are declared, so `kind` must stay above `fonts`, whose
// initialiser calls it.
template <typename Kind> class FontsContract : public ::testing::Test {
protected:
    Kind kind;
    std::unique_ptr<stage::Fonts> fonts = kind.make();
};

using Kinds = ::testing::Types<Ttf, Stb>;
// Each typed test below runs once per backend. `fonts` and `kind` need `this->` there because the
// base class depends on the type parameter.
TYPED_TEST_SUITE(FontsContract, Kinds);

TYPED_TEST(FontsContract, TextBecomesAPremultipliedImageInItsColour) {
    const auto image = this->fonts->renderText("Shaadi", 32, {200, 40, 120, 255});
    ASSERT_TRUE(image);
    EXPECT_GT(image->width, 32);
    EXPECT_GE(image->height, 32);
    ASSERT_EQ(image->rgba.size(), size_t(image->width) * size_t(image->height) * 4);
    bool anyOpaque = false, anyClear = false;
    for (size_t i = 0; i < image->rgba.size(); i += 4) {
        const uint8_t a = image->rgba[i + 3];
        // No colour byte may exceed its alpha. An edge pixel at alpha 128 in this ink holds about
        // 200 * 128 / 255 = 100 for red; left unmultiplied it would hold 200 and fail.
        for (int c = 0; c < 3; ++c)
            ASSERT_LE(image->rgba[i + c], a) << "not premultiplied at byte " << i;
        anyClear |= a == 0;
        // At full alpha premultiplying changes nothing, so the ink must appear exactly.
        if (a == 255) {
            anyOpaque = true;
            EXPECT_EQ(image->rgba[i], 200);
            EXPECT_EQ(image->rgba[i + 1], 40);
            EXPECT_EQ(image->rgba[i + 2], 120);
        }
    }
    // Without these two checks an image with no solid pixel, or one with no transparent
    // background, would pass the loop above.
    EXPECT_TRUE(anyOpaque);
    EXPECT_TRUE(anyClear);
}

TYPED_TEST(FontsContract, BiggerTextAndMoreLinesGiveBiggerImages) {
    const auto small = this->fonts->renderText("Haldi", 16, {255, 255, 255, 255});
    const auto big = this->fonts->renderText("Haldi", 48, {255, 255, 255, 255});
    const auto twoLines = this->fonts->renderText("Haldi\nMehndi", 16, {255, 255, 255, 255});
    ASSERT_TRUE(small && big && twoLines);
    EXPECT_GT(big->width, small->width);
    EXPECT_GT(big->height, small->height);
    // Integer arithmetic: a 19-pixel line gives 57 / 2 = 28, so two lines must be at least 29
    // high. A second line drawn over the first would not get there.
    EXPECT_GT(twoLines->height, small->height * 3 / 2);
}

TYPED_TEST(FontsContract, EmptyTextIsOneLineHighAndNothingWide) {
    const auto image = this->fonts->renderText("", 24, {255, 255, 255, 255});
    // Empty text still yields an image, unlike a missing font, so the caller gets a line height
    // from it.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 0);
    EXPECT_GT(image->height, 0);
    EXPECT_TRUE(image->empty());
}

TYPED_TEST(FontsContract, AMissingFontFileIsLoggedOnceAndGivesNothing) {
    std::vector<std::string> lines;
    const int listener = stage::addLogListener([&](const std::string& l) { lines.push_back(l); });
    {
        const auto fonts = this->kind.make("/no/such/font.ttf");
        EXPECT_FALSE(fonts->renderText("a", 20, {}));
        // Another text at another size must neither retry loudly nor add a second log line.
        EXPECT_FALSE(fonts->renderText("b", 30, {}));
    }
    // The listener holds a reference to `lines`, so it is removed before that vector goes out of
    // scope.
    stage::removeLogListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/no/such/font.ttf"), std::string::npos);
}

// Each face is its own lettering; one whose file is missing gives way to the
// sans face, pixel for pixel, with one log line naming the file.
TYPED_TEST(FontsContract, AFaceIsItsOwnLetteringAndAMissingOneGivesWayToSans) {
    using stage::FontFace;
    const stage::Color4B ink{120, 30, 60, 255};
    // The yardstick for both halves of the test: a face with its own file must differ from these
    // pixels, and one whose file is missing must equal them.
    const auto sans = this->fonts->renderText("Priya & Rahul", 30, ink);
    ASSERT_TRUE(sans);
    for (FontFace face : {FontFace::SansOblique, FontFace::Serif, FontFace::SerifItalic}) {
        SCOPED_TRACE(static_cast<int>(face));
        const auto drawn = this->fonts->renderText("Priya & Rahul", 30, ink, face);
        ASSERT_TRUE(drawn);
        EXPECT_NE(drawn->rgba, sans->rgba);

        std::vector<std::string> lines;
        const int listener =
            stage::addLogListener([&](const std::string& l) { lines.push_back(l); });
        {
            // The sans file has to give the same lettering as the fixture's fonts, since the
            // fallback is compared with an image those fonts drew.
            const auto fonts =
                this->kind.make(stage::SdlFonts::kDefaultFont, face, "/no/such/serif.ttf");
            // Drawn twice so that the single log line expected below also covers repeated use;
            // canDraw, asked while the listener is still on, must not add one either.
            for (int i = 0; i < 2; ++i) {
                const auto fallen = fonts->renderText("Priya & Rahul", 30, ink, face);
                ASSERT_TRUE(fallen);
                EXPECT_EQ(fallen->width, sans->width);
                EXPECT_EQ(fallen->rgba, sans->rgba);
            }
            EXPECT_TRUE(fonts->canDraw("Priya", face)) << "as the sans face draws it";
        }
        stage::removeLogListener(listener);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("/no/such/serif.ttf"), std::string::npos);
        EXPECT_NE(lines[0].find("sans"), std::string::npos);
    }
}

// What the fonts say they draw: the face the text would be set in has a
// glyph for each character; Devanagari asks the Devanagari face.
TYPED_TEST(FontsContract, CanDrawAsksTheFaceTheTextIsSetIn) {
    using stage::FontFace;
    struct Case {
        const char* text;
        FontFace face;
        bool devanagariFont;
        bool drawn;
    };
    // One missing glyph is enough for a no, as with the ring after "Priya", while empty text has
    // nothing to miss. U+2654 is drawn in Sans but not in Serif: a face that loaded is judged by
    // its own glyphs, without borrowing from sans. The Devanagari word followed by a digit passes
    // as a mixture.
    const Case cases[] = {
        {"Priya", FontFace::Sans, true, true},
        {"Zoë Müller", FontFace::SerifItalic, true, true},
        {"", FontFace::Serif, true, true},
        {"李", FontFace::Sans, true, false},
        {"Priya 💍", FontFace::Serif, true, false},
        {"\u2654", FontFace::Sans, true, true},
        {"\u2654", FontFace::Serif, true, false},
        {"प्रिया 2", FontFace::Serif, true, true},
        {"प्रिया", FontFace::Sans, false, false},
        {"Priya", FontFace::Sans, false, true},
    };
    const auto withDevanagari = this->kind.make();
    // A Devanagari path that leads nowhere takes that script away and leaves Latin text drawable,
    // as the last two cases expect.
    const auto withoutDevanagari =
        this->kind.make(stage::SdlFonts::kDefaultFont, stage::FontFace::Sans, {}, "/no/such.ttf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& fonts = c.devanagariFont ? withDevanagari : withoutDevanagari;
        EXPECT_EQ(fonts->canDraw(c.text, c.face), c.drawn);
    }
}

} // namespace
