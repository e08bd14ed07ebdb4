// The haldi's art where the haldi screens put it: the tools on their shelf
// apart, the bowl open at the target, the groom's check points on both of his
// pictures, one outline for both, his closed eyes on his face.
#include "GameTest.h"
#include "LayoutChecks.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"

#include <string>

using namespace shaadi;
using namespace layout;
using stage::Vec2;

class HaldiLayoutTest : public GameTest {};

TEST_F(HaldiLayoutTest, TheToolsStandOnTheShelfApartAndBigEnough) {
    auto* haldi = open<Haldi_View>();
    const Box shelf = boxOf(haldi->panelSprite);
    NamedBoxes tools;
    for (int k = Haldi_View::kBottle; k <= Haldi_View::kSpoon; ++k) {
        const Box box = boxOf(haldi->toolNode(k));
        tools.push_back({haldi->toolNode(k)->imageName(), box});
        EXPECT_TRUE(box.touchable()) << k;
        EXPECT_TRUE(shelf.x0 <= box.x0 && box.x1 <= shelf.x1) << k;
        EXPECT_TRUE(shelf.y0 <= box.y0 && box.y0 < shelf.y1) << k << " stands on the shelf";
    }
    expectApart(tools);
    EXPECT_TRUE(boxOf(haldi->menuButton).touchable());
}

TEST_F(HaldiLayoutTest, TheBowlIsOpenAtTheTargetAndThePasteLiesInsideIt) {
    auto* haldi = open<Haldi_View>();
    const Box bowl = boxOf(haldi->bowlDown);
    haldi->bowlPaste->setScale(1);
    EXPECT_TRUE(boxOf(haldi->bowlPaste).inside(bowl));
    EXPECT_TRUE(Box::of(Haldi_View::kTargetArea).overlaps(bowl));
    const Vec2 mouth{401, 690};
    EXPECT_EQ(alphaUnder(haldi->bowlUp, mouth), 0) << "the front leaves it open";
    EXPECT_TRUE(opaqueAt(haldi->bowlDown, mouth, 250));
    // The flower sits on the bottle's paint.
    const Box bottle = boxOf(haldi->bottle);
    const Vec2 flower = haldi->bottleFlower->position();
    EXPECT_TRUE(opaqueAt(haldi->bottle, {bottle.x0 + flower.x, bottle.y0 + flower.y + 10}, 250));
}

TEST_F(HaldiLayoutTest, EveryCheckPointLiesOnBothGrooms) {
    auto* groom = open<Boy_haldi>();
    for (stage::Sprite* paint : {groom->characterSprite, groom->haldiSprite})
        for (Vec2 p : Boy_haldi::checkPoints())
            EXPECT_TRUE(opaqueAt(paint, p, 250))
                << paint->imageName() << " at " << p.x << ", " << p.y;
}

// The canvas holds the clean groom over the groom in haldi: their outlines
// must coincide, or the edges would jump as the paste goes on. All the
// screen counts, also the rows below and above the design frame that the
// banner's squeeze (0.89 about the centre) shows.
TEST_F(HaldiLayoutTest, TheCleanAndTheHaldiGroomShareOneOutline) {
    auto* groom = open<Boy_haldi>();
    int cleanArea = 0, differ = 0;
    for (float y = -63.5f; y < 1088; y += 2)
        for (float x = 0.5f; x < 768; x += 2) {
            const bool clean = alphaUnder(groom->characterSprite, {x, y}) > 128;
            const bool haldi = alphaUnder(groom->haldiSprite, {x, y}) > 128;
            cleanArea += clean;
            differ += clean != haldi;
        }
    EXPECT_LT(differ, cleanArea / 200);
}

TEST_F(HaldiLayoutTest, TheClosedEyesLieOnTheFaceAndTheButtonsOnTheScreen) {
    auto* groom = open<Boy_haldi>();
    const Box eyes = boxOf(groom->blinkSprite);
    for (Vec2 corner : {Vec2{eyes.x0 + 6, eyes.y0 + 6}, Vec2{eyes.x1 - 6, eyes.y1 - 6}})
        EXPECT_TRUE(opaqueAt(groom->characterSprite, corner, 250));
    const Box screen{0, 0, 768, 1024};
    for (stage::Sprite* button : {groom->menuButton, groom->nextButton}) {
        button->setScale(1);
        EXPECT_TRUE(boxOf(button).inside(screen)) << button->imageName();
        EXPECT_TRUE(boxOf(button).touchable()) << button->imageName();
    }
}
