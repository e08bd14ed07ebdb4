// What Label nodes rely on from the Fonts service, run against SDL2_ttf and
// stb_truetype (the web build's).
#include "backends/sdl/SdlFonts.h"
#include "backends/stb/StbFonts.h"
#include "core/Log.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives the typed tests one way to build a service: make() with no argument uses the backend's own
// default font, and with a path it uses that file.
struct Ttf {
    std::unique_ptr<stage::Fonts> make(std::string file = stage::SdlFonts::kDefaultFont) {
        return std::make_unique<stage::SdlFonts>(file);
    }
};

struct Stb {
    std::unique_ptr<stage::Fonts> make(std::string file = stage::StbFonts::kDefaultFont) {
        return std::make_unique<stage::StbFonts>(file);
    }
};

template <typename Kind> class FontsContract : public ::testing::Test {
protected:
    // Must stay declared before fonts: members are initialised in order of declaration, and fonts
    // is made by calling kind.
    Kind kind;
    std::unique_ptr<stage::Fonts> fonts = kind.make();
};

using Kinds = ::testing::Types<Ttf, Stb>;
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
        // Premultiplied means each colour channel was scaled by alpha, so none can exceed it: at
        // alpha 128 a red of 200 becomes about 100.
        for (int c = 0; c < 3; ++c)
            ASSERT_LE(image->rgba[i + c], a) << "not premultiplied at byte " << i;
        anyClear |= a == 0;
        // At full alpha the scaling changes nothing, so the text colour must appear exactly.
        if (a == 255) {
            anyOpaque = true;
            EXPECT_EQ(image->rgba[i], 200);
            EXPECT_EQ(image->rgba[i + 1], 40);
            EXPECT_EQ(image->rgba[i + 2], 120);
        }
    }
    // Without these two checks an image with no solid pixel would skip the colour test above, and
    // a filled box would pass as text.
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
    EXPECT_GT(twoLines->height, small->height * 3 / 2);
}

// The image is empty but not null, so a caller still gets a line's height for a text with nothing
// in it.
TYPED_TEST(FontsContract, EmptyTextIsOneLineHighAndNothingWide) {
    const auto image = this->fonts->renderText("", 24, {255, 255, 255, 255});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 0);
    EXPECT_GT(image->height, 0);
    EXPECT_TRUE(image->empty());
}

TYPED_TEST(FontsContract, AMissingFontFileIsLoggedOnceAndGivesNothing) {
    std::vector<std::string> lines;
    const int listener = stage::addLogListener([&](const std::string& l) { lines.push_back(l); });
    {
        // The service is also destroyed inside this block, while the listener is still on, so
        // anything it logs on closing would be counted.
        const auto fonts = this->kind.make("/no/such/font.ttf");
        EXPECT_FALSE(fonts->renderText("a", 20, {}));
        // Another text and another size: the missing file must not be reported again for either.
        EXPECT_FALSE(fonts->renderText("b", 30, {}));
    }
    stage::removeLogListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/no/such/font.ttf"), std::string::npos);
}

} // namespace
