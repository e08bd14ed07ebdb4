// The mehndi's art where the mehndi screens put it: the level buttons apart,
// the check points on the bare limb and on every design, each design over the
// bare limb and unlike the others, the panels holding their items apart.
#include "GameTest.h"
#include "LayoutChecks.h"
#include "app/GameState.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "services/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace shaadi;
using namespace layout;
using stage::Vec2;

class MehndiLayoutTest : public GameTest {
protected:
    // `bannerRoom` squeezes the scene as every scene after the title screen is.
    Lag_Mhedi* enter(bool hand, bool bannerRoom = false) {
        launch();
        if (bannerRoom)
            harness.settings().setFloat(kAdScaleRatio, 0.89f);
        choise_mhedi_View = hand;
        show(Lag_Mhedi::createScene());
        return mehndi = static_cast<Lag_Mhedi*>(harness.layer());
    }
    // The box of `node` as it shows at scale 1 (a thumbnail of a hidden page).
    static Box shownBox(stage::Node* node) {
        const float sx = node->scaleX(), sy = node->scaleY();
        node->setScale(1);
        const Box box = boxOf(node);
        node->setScale(sx, sy);
        return box;
    }
    Lag_Mhedi* mehndi = nullptr;
};

TEST_F(MehndiLayoutTest, TheLevelButtonsAndTheMenuAreApartAndBigEnoughAtTheTopOfTheirPulse) {
    launch();
    show(MehdiLevelScreen::createScene());
    auto* levels = static_cast<MehdiLevelScreen*>(harness.layer());
    const NamedBoxes boxes = {{"hand", boxOf(levels->level1Button).grown(1.1f)},
                              {"foot", boxOf(levels->level2Button).grown(1.1f)},
                              {"menu", boxOf(levels->menuButton)}};
    for (const auto& [name, box] : boxes)
        EXPECT_TRUE(box.touchable()) << name;
    expectApart(boxes);
}

// The bride of the choice shows whole: her raised hand, out beside her head,
// and the lehenga spread round her are not cut by the edges of her picture.
TEST_F(MehndiLayoutTest, TheBrideOfTheChoiceShowsWhole) {
    launch();
    show(MehdiLevelScreen::createScene());
    auto* levels = static_cast<MehdiLevelScreen*>(harness.layer());
    const Box picture = boxOf(levels->characterSprite);
    const Box paint = paintBox(levels->characterSprite);
    EXPECT_GT(paint.x0, picture.x0) << paint;
    EXPECT_LT(paint.x1, picture.x1) << paint;
}

TEST_F(MehndiLayoutTest, EveryCheckPointLiesOnTheBareLimbAndOnEveryDesign) {
    for (bool hand : {true, false}) {
        enter(hand);
        for (Vec2 p : Lag_Mhedi::checkPoints(hand))
            EXPECT_TRUE(opaqueAt(mehndi->limbSprite, p, 250))
                << mehndi->limbSprite->imageName() << " at " << p.x << ", " << p.y;
        for (int n = 1; n <= Lag_Mhedi::kDesignCount; ++n) {
            mehndi->designSprite->setImage(Lag_Mhedi::designImage(hand, n));
            for (Vec2 p : Lag_Mhedi::checkPoints(hand))
                EXPECT_TRUE(opaqueAt(mehndi->designSprite, p, 250))
                    << mehndi->designSprite->imageName() << " at " << p.x << ", " << p.y;
        }
    }
}

// The canvas copies the bare limb over the design: outside the henna they
// must be the same picture, or the edges would jump as the cone passes; and
// each design must look like itself.
TEST_F(MehndiLayoutTest, EveryDesignLiesOverTheBareLimbAndTheTenDifferAtAGlance) {
    // The colour channels of `sprite`'s picture under `p`; alpha 0 outside it.
    const auto rgbaUnder = [](const stage::Sprite* sprite, Vec2 p) {
        int x = 0, y = 0;
        static const uint8_t kNone[4] = {0, 0, 0, 0};
        return pixelUnder(sprite, p, x, y) ? pixel(picture(sprite->imageName()), x, y) : kNone;
    };
    for (bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        enter(hand);
        std::vector<std::vector<bool>> henna;
        for (int n = 1; n <= Lag_Mhedi::kDesignCount; ++n) {
            mehndi->designSprite->setImage(Lag_Mhedi::designImage(hand, n));
            std::vector<bool>& painted = henna.emplace_back();
            int limbArea = 0, outlineDiffers = 0;
            for (float y = 0.5f; y < 1024; y += 2)
                for (float x = 0.5f; x < 768; x += 2) {
                    const uint8_t* bare = rgbaUnder(mehndi->limbSprite, {x, y});
                    const uint8_t* design = rgbaUnder(mehndi->designSprite, {x, y});
                    const bool onLimb = bare[3] > 128;
                    limbArea += onLimb;
                    outlineDiffers += onLimb != (design[3] > 128);
                    int change = 0;
                    for (int c = 0; c < 3; ++c)
                        change += std::abs(bare[c] - design[c]);
                    painted.push_back(onLimb && change > 60);
                }
            EXPECT_LT(outlineDiffers, limbArea / 500) << n;
            EXPECT_GT(std::count(painted.begin(), painted.end(), true), limbArea / 80)
                << "design " << n << " shows";
        }
        for (size_t i = 0; i < henna.size(); ++i)
            for (size_t j = i + 1; j < henna.size(); ++j) {
                long both = 0, either = 0;
                for (size_t k = 0; k < henna[i].size(); ++k) {
                    both += henna[i][k] && henna[j][k];
                    either += henna[i][k] || henna[j][k];
                }
                EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.6)
                    << "designs " << i + 1 << " and " << j + 1 << " look alike";
            }
    }
}

TEST_F(MehndiLayoutTest, TheDesignPanelHoldsItsArrowsAndThumbnailsApartAndBigEnough) {
    for (bool hand : {true, false}) {
        enter(hand);
        const Box panel = boxOf(mehndi->thumbPanel);
        for (int first = 1; first < Lag_Mhedi::kDesignCount; first += 2) {
            SCOPED_TRACE(testing::Message() << (hand ? "hand" : "foot") << ", page of " << first);
            const NamedBoxes row = {{"back", boxOf(mehndi->prevArrow)},
                                    {"left", shownBox(mehndi->thumb(first))},
                                    {"right", shownBox(mehndi->thumb(first + 1))},
                                    {"forward", boxOf(mehndi->nextArrow)}};
            for (const auto& [name, box] : row) {
                EXPECT_TRUE(box.inside(panel)) << name;
                EXPECT_TRUE(box.touchable()) << name;
            }
            expectApart(row);
        }
    }
}

// Out of sight, the panel stands above the top of the screen, also while the
// scene makes room for the banner.
TEST_F(MehndiLayoutTest, ThePanelOutOfSightIsAboveTheScreen) {
    enter(true, true);
    ASSERT_FLOAT_EQ(mehndi->parent()->scaleY(), 0.89f);
    for (const auto& child : mehndi->thumbLayer->children()) {
        stage::Node* node = child.get();
        const float sx = node->scaleX(), sy = node->scaleY();
        node->setScale(1);
        EXPECT_GT(stage::qa::Harness::worldBox(node).origin.y, 1024);
        node->setScale(sx, sy);
    }
}

TEST_F(MehndiLayoutTest, TheBottomPanelHoldsTheDesignButtonAndTheConeApart) {
    for (bool hand : {true, false}) {
        enter(hand);
        const Box front = boxOf(mehndi->panelFront);
        const Box bowl = boxOf(mehndi->coneSprite);
        const Box plate = boxOf(mehndi->plateSprite);
        const NamedBoxes items = {
            {"design button", boxOf(mehndi->mainThumb)},
            {"bowl", bowl},
            {"cone", boxOf(mehndi->coneRestSprite)},
            {"plate",
             {plate.x0 + bowl.x0, plate.y0 + bowl.y0, plate.x1 + bowl.x0, plate.y1 + bowl.y0}}};
        for (const auto& [name, box] : items)
            EXPECT_TRUE(box.inside(front)) << name;
        EXPECT_FALSE(items[0].second.overlaps(bowl));
        EXPECT_TRUE(items[0].second.touchable());
        EXPECT_TRUE(bowl.touchable());
    }
}

// Strokes are stamped 45 points above the finger: the cone in hand has its tip there.
TEST_F(MehndiLayoutTest, TheConeInHandHasItsTipWhereTheStampsLand) {
    enter(true);
    const Vec2 finger{300, 500};
    mehndi->usedCone->setPosition(finger);
    const Vec2 tip = finger + Lag_Mhedi::kStampOffset + Vec2{-8, 0};
    EXPECT_GE(alphaUnder(mehndi->usedCone, tip), 128);
    EXPECT_EQ(alphaUnder(mehndi->usedCone, tip + Vec2{0, 25}), 0) << "nothing above the tip";
}
