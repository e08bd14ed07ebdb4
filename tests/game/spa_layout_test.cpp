// The spa's art where the spa puts it: the face's check points and details on
// the paint they belong to, the panel's tools inside it and apart.
#include "GameTest.h"
#include "LayoutChecks.h"
#include "scenes/spa/Spa_View.h"

#include <string>
#include <vector>

using namespace shaadi;
using namespace layout;
using stage::Vec2;

class SpaLayoutTest : public GameTest {
protected:
    void SetUp() override {
        launch();
        show(Spa_View::createScene());
        spa = static_cast<Spa_View*>(harness.layer());
    }
    Spa_View* spa = nullptr;
};

TEST_F(SpaLayoutTest, EveryCheckPointLiesOnTheFaceAndOnBothMasks) {
    for (stage::Sprite* paint : {spa->characterSprite, spa->mask1Sprite, spa->mask2Sprite})
        for (Vec2 point : Spa_View::checkPoints())
            EXPECT_TRUE(opaqueAt(paint, point, 250))
                << paint->imageName() << " at " << point.x << ", " << point.y;
}

// The slices close eyes that show a dark iris; the masks leave the eyes free
// and the blink closes them.
TEST_F(SpaLayoutTest, TheEyesLieUnderTheSlices) {
    for (stage::Sprite* slice : {spa->cucumberLeft, spa->cucumberRight}) {
        const Vec2 eye = slice->position();
        int x = 0, y = 0;
        ASSERT_TRUE(pixelUnder(spa->characterSprite, eye, x, y));
        const uint8_t* rgb = pixel(picture(spa->characterSprite->imageName()), x, y);
        EXPECT_LT((rgb[0] + rgb[1] + rgb[2]) / 3, 110) << "an iris at " << eye.x;
        EXPECT_EQ(alphaUnder(spa->mask1Sprite, eye), 0);
        EXPECT_EQ(alphaUnder(spa->mask2Sprite, eye), 0);
        EXPECT_TRUE(opaqueAt(spa->blinkSprite, eye, 250));
    }
}

TEST_F(SpaLayoutTest, PimplesAndStrayHairsSitOnSkinTheHairLeavesFree) {
    std::vector<stage::Sprite*> spots;
    for (const auto& p : spa->pimples)
        spots.push_back(p.get());
    for (const auto& h : spa->browHairs)
        spots.push_back(h.get());
    for (stage::Sprite* spot : spots) {
        const Vec2 at = spot->position();
        EXPECT_TRUE(opaqueAt(spa->characterSprite, at, 250)) << spot->imageName();
        EXPECT_EQ(alphaUnder(spa->hairSprite, at), 0) << spot->imageName() << " under the hair";
    }
}

// Each stray hair's root, at the bottom of its picture, touches its brow.
TEST_F(SpaLayoutTest, StrayHairsGrowOutOfTheBrows) {
    for (const auto& hair : spa->browHairs) {
        const Vec2 root = hair->position() - Vec2{0, hair->contentSize().height / 2 - 2};
        uint8_t nearest = 0;
        for (float dx = -6; dx <= 6; dx += 2)
            for (float dy = 0; dy < 14; dy += 2)
                nearest = std::max(nearest, alphaUnder(spa->browSprite, root + Vec2{dx, -dy}));
        EXPECT_GE(nearest, 250) << hair->imageName();
    }
}

TEST_F(SpaLayoutTest, DirtAndInjuryStayWithinTheFace) {
    for (stage::Sprite* part :
         {spa->dirtSprite, spa->injurySprite, spa->eyeDirtLeft, spa->eyeDirtRight}) {
        const Box paint = paintBox(part, 40);
        for (Vec2 corner : {Vec2{paint.x0, paint.y0}, Vec2{paint.x1 - 1, paint.y0},
                            Vec2{paint.x0, paint.y1 - 1}, Vec2{paint.x1 - 1, paint.y1 - 1}})
            EXPECT_TRUE(opaqueAt(spa->characterSprite, corner, 250))
                << part->imageName() << " at " << corner.x << ", " << corner.y;
    }
}

TEST_F(SpaLayoutTest, ToolsAndArrowsStandInsideThePanelApartAndBigEnough) {
    const Box panel = Box::of({{0, 0}, spa->bottomPanel->contentSize()});
    const NamedBoxes arrows = {{"next", boxOf(spa->nextArrow)}, {"prev", boxOf(spa->prevArrow)}};
    for (const auto& [name, box] : arrows) {
        EXPECT_TRUE(box.inside(panel)) << name;
        EXPECT_TRUE(box.touchable()) << name;
    }
    for (const PagedPanel::Page& page : spa->panel.pages()) {
        NamedBoxes boxes = arrows;
        for (stage::Node* node : page) {
            auto* item = static_cast<stage::Sprite*>(node);
            item->setScale(1);
            EXPECT_TRUE(boxOf(item).inside(panel)) << item->imageName();
            EXPECT_TRUE(boxOf(item).touchable()) << item->imageName();
            boxes.emplace_back(item->imageName(), boxOf(item));
            // The tool pictures that sit on it, moved into the panel's space.
            const Box itemBox = boxOf(item);
            for (const auto& child : item->children()) {
                const Box own = boxOf(child.get());
                const Box onPanel{own.x0 + itemBox.x0, own.y0 + itemBox.y0, own.x1 + itemBox.x0,
                                  own.y1 + itemBox.y0};
                EXPECT_TRUE(onPanel.inside(panel)) << "a picture on " << item->imageName();
                EXPECT_TRUE(onPanel.overlaps(itemBox)) << "a picture off " << item->imageName();
                EXPECT_TRUE(own.touchable()) << "a picture on " << item->imageName();
            }
        }
        expectApart(boxes);
    }
    EXPECT_TRUE(boxOf(spa->menuButton).touchable());
}

// The layer shows design heights from about -207 up (0.8 x 0.89 about the
// centre): the tools must be seen, and the panel's top stays below the chin.
TEST_F(SpaLayoutTest, ThePanelIsOnScreenUnderTheFace) {
    const Box panel = boxOf(spa->bottomPanel);
    for (const auto& item : spa->panelItems) {
        item->setScale(1);
        EXPECT_GT(panel.y0 + boxOf(item.get()).y0, -207) << item->imageName();
    }
    EXPECT_LT(panel.y1, 380);
}
