// The dress-up screens' layouts against their pictures: the figures' layers
// line up where the scenes place them, every panel holds its thumbnails and
// arrows apart, everything the player touches is big enough, and nothing
// reaches off the screen.
#include "DressupTest.h"
#include "LayoutChecks.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace shaadi;

using stage::Vec2;
using Bride = Dressup_View;
using Groom = Dress_up_boy;

using namespace layout;

namespace {

// The whole screen, whose top edge is where the banner band begins.
constexpr Box kScreen{0, 0, 768, 1024};
constexpr uint8_t kOpaque = 128;

// The generator draws each figure in "true" points from the centre of its
// face: x right, y down, one unit the same length across and down on the
// default 540 x 960 window, which shows a design point this many times
// taller than wide (its 9:16 stretch, times the banner room of 0.89).
constexpr float kStretch = (960.0f / 1024) / (540.0f / 768) * 0.89f;

Vec2 truePoint(Vec2 faceCentre, float u, float v) {
    return {faceCentre.x + u, faceCentre.y - v / kStretch};
}

// Where the generator puts the features, in those true points.
constexpr Vec2 kBrideFace{390, 858};
constexpr Vec2 kGroomFace{349, 866};
const Vec2 kBrideEyes[] = {truePoint(kBrideFace, -36, 18), truePoint(kBrideFace, 36, 18)};
const Vec2 kBrideCheeks[] = {truePoint(kBrideFace, -54, 40), truePoint(kBrideFace, 54, 40)};
const Vec2 kBrideLobes[] = {truePoint(kBrideFace, -84, 40), truePoint(kBrideFace, 84, 40)};
const Vec2 kBrideNostril = truePoint(kBrideFace, 9, 43);
const Vec2 kBrideLips = truePoint(kBrideFace, 1, 63);
const Vec2 kBrideCrown = truePoint(kBrideFace, 0, -90);
const Vec2 kGroomEyes[] = {truePoint(kGroomFace, -34, 14), truePoint(kGroomFace, 34, 14)};
const Vec2 kGroomMouth = truePoint(kGroomFace, 0, 64);

// Paint at `p` of the sprite's parent space, with antialiased edges left out.
bool solid(const stage::Sprite* sprite, Vec2 p) {
    return opaqueAt(sprite, p, kOpaque);
}

// Paint within `radius` points of `p` (sprites at scale 1).
bool paintNear(const stage::Sprite* sprite, Vec2 p, float radius) {
    for (float dy = -radius; dy <= radius; dy += 1)
        for (float dx = -radius; dx <= radius; dx += 1)
            if (solid(sprite, p + Vec2{dx, dy}))
                return true;
    return false;
}

// The box a node would have at full size (a hidden thumbnail's, too).
Box fullSizeBox(stage::Node* node) {
    const float sx = node->scaleX(), sy = node->scaleY();
    node->setScale(sx == 0 ? 1 : sx, sy == 0 ? 1 : sy);
    const Box box = boxOf(node);
    node->setScale(sx, sy);
    return box;
}

std::string where(Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

} // namespace

class DressupLayoutTest : public DressupTest {
protected:
    // Each item of a category worn in turn, by the scene itself.
    template <class Screen, class Check> void everyItem(Screen* screen, int category, Check check) {
        screen->currentCategory = category;
        for (int item = 0; item < Screen::kItemCount; ++item) {
            wear(screen, item);
            SCOPED_TRACE(screen->layerOf(category)->imageName());
            check(screen->layerOf(category));
        }
    }
    static void wear(Bride* bride, int item) { bride->Texchar_Change(item); }
    static void wear(Groom* groom, int item) { groom->change_Texchar(item); }

    // Wherever `item` paints, one of `under` paints beneath it (on a grid of
    // two points, the antialiased edges left out); names the first few
    // points where none does.
    static void expectRestsOn(const stage::Sprite* item, std::vector<const stage::Sprite*> under) {
        const Box box = paintBox(item, kOpaque);
        int bare = 0;
        for (float y = box.y0; y <= box.y1; y += 2)
            for (float x = box.x0; x <= box.x1; x += 2) {
                const Vec2 p{x, y};
                if (!solid(item, p))
                    continue;
                bool covered = false;
                for (const stage::Sprite* layer : under)
                    covered = covered || solid(layer, p);
                if (!covered && ++bare <= 3)
                    ADD_FAILURE() << "nothing under " << where(p);
            }
        EXPECT_EQ(bare, 0);
    }

    // A panel's slots (thumbnails at full size) and arrows lie on its
    // picture, apart from one another, big enough for a finger.
    void expectPanelHolds(stage::Sprite* panel, std::vector<stage::Node*> thumbs,
                          std::vector<stage::Node*> arrows) {
        const Box panelBox = boxOf(panel);
        NamedBoxes boxes;
        for (stage::Node* thumb : thumbs) {
            const Box box = fullSizeBox(thumb);
            EXPECT_TRUE(box.inside(panelBox)) << box;
            for (Vec2 corner : {Vec2{box.x0, box.y0}, Vec2{box.x1, box.y0}, Vec2{box.x0, box.y1},
                                Vec2{box.x1, box.y1}})
                EXPECT_TRUE(solid(panel, corner)) << "corner " << where(corner);
            boxes.emplace_back("slot " + where(thumb->position()), box);
        }
        for (stage::Node* arrow : arrows)
            boxes.emplace_back("arrow " + where(arrow->position()), fullSizeBox(arrow));
        for (const auto& [name, box] : boxes)
            EXPECT_TRUE(box.touchable()) << name << " " << box;
        expectApart(boxes);
    }
};

// ---- the bride ------------------------------------------------------------------------

TEST_F(DressupLayoutTest, TheBridesEyesShowThroughHerFace) {
    auto* bride = open<Bride>();
    for (Vec2 eye : kBrideEyes) {
        EXPECT_FALSE(solid(bride->face, eye)) << where(eye);
        EXPECT_TRUE(solid(bride->eyeWhite, eye)) << where(eye);
        EXPECT_TRUE(solid(bride->eyeBall, eye)) << where(eye);
    }
    for (Vec2 q :
         {bride->bindi->position(), kBrideNostril, kBrideLips, kBrideLobes[0], kBrideLobes[1]})
        EXPECT_TRUE(solid(bride->face, q)) << where(q);
    EXPECT_TRUE(solid(bride->lips, kBrideLips));
}

TEST_F(DressupLayoutTest, TheBridesJewelsSitOnHerFaceAndNeck) {
    auto* bride = open<Bride>();
    everyItem(bride, Bride::kBindi,
              [&](stage::Sprite* bindi) { EXPECT_TRUE(solid(bindi, bindi->position())); });
    everyItem(bride, Bride::kNoseRing,
              [&](stage::Sprite* ring) { EXPECT_TRUE(paintNear(ring, kBrideNostril, 8)); });
    everyItem(bride, Bride::kEarrings, [&](stage::Sprite* earrings) {
        for (Vec2 lobe : kBrideLobes)
            EXPECT_TRUE(paintNear(earrings, lobe, 6)) << where(lobe);
    });
    const Vec2 neckFront = truePoint(kBrideFace, 0, 128);
    everyItem(bride, Bride::kNecklace, [&](stage::Sprite* necklace) {
        EXPECT_TRUE(paintNear(necklace, neckFront, 36));
        EXPECT_FALSE(paintNear(necklace, kBrideLips, 6));
    });
}

TEST_F(DressupLayoutTest, EveryHairStyleFramesHerFaceWithoutHidingIt) {
    auto* bride = open<Bride>();
    auto framesTheFace = [&](stage::Sprite* hair) {
        EXPECT_TRUE(solid(hair, kBrideCrown));
        std::vector<Vec2> features = {bride->bindi->position(), kBrideNostril, kBrideLips};
        features.insert(features.end(), std::begin(kBrideEyes), std::end(kBrideEyes));
        features.insert(features.end(), std::begin(kBrideCheeks), std::end(kBrideCheeks));
        for (Vec2 q : features)
            EXPECT_FALSE(paintNear(hair, q, 4)) << where(q);
    };
    framesTheFace(bride->hair);
    everyItem(bride, Bride::kHair, framesTheFace);
    bride->Texchar_Change(Bride::kItemCount - 1); // off again: her plain hair
    ASSERT_EQ(bride->hair->imageName(), "Dressup_hair_D.png");
    framesTheFace(bride->hair);
}

TEST_F(DressupLayoutTest, EveryDressJoinsHerChinAndReachesTheFloor) {
    auto* bride = open<Bride>();
    const Vec2 underChin = truePoint(kBrideFace, 0, 100);
    const Vec2 behindChin = truePoint(kBrideFace, 0, 80);
    EXPECT_TRUE(solid(bride->face, behindChin));
    auto joins = [&](stage::Sprite* body) {
        for (Vec2 q : {underChin, behindChin, Vec2{390, 40}})
            EXPECT_TRUE(solid(body, q)) << where(q);
    };
    joins(bride->body);
    everyItem(bride, Bride::kDress, joins);
}

// Every necklace lies on her neck and chest, whichever dress she wears: the
// body leans into its stance below them, but never out from under them.
TEST_F(DressupLayoutTest, EveryNecklaceRestsOnEveryDress) {
    auto* bride = open<Bride>();
    for (int dress = 0; dress < Bride::kItemCount; ++dress) {
        bride->currentCategory = Bride::kDress;
        wear(bride, dress);
        SCOPED_TRACE(bride->body->imageName());
        everyItem(bride, Bride::kNecklace, [&](stage::Sprite* necklace) {
            expectRestsOn(necklace, {bride->body, bride->face});
        });
    }
}

// ---- the groom ------------------------------------------------------------------------

TEST_F(DressupLayoutTest, TheGroomsBlinkCoversHisOpenEyes) {
    auto* groom = open<Groom>();
    for (Vec2 eye : kGroomEyes)
        for (float dx : {-18.0f, 0.0f, 18.0f}) {
            const Vec2 q = eye + Vec2{dx, 0};
            EXPECT_TRUE(solid(groom->face, q)) << where(q);
            EXPECT_TRUE(solid(groom->blinkSprite, q)) << where(q);
        }
}

TEST_F(DressupLayoutTest, HisOutfitsMeetHisNeckAndHisSehrasLeaveHisFaceFree) {
    auto* groom = open<Groom>();
    const Vec2 collar = truePoint(kGroomFace, 0, 118);
    EXPECT_TRUE(solid(groom->face, truePoint(kGroomFace, 0, 100)));
    everyItem(groom, Groom::kOutfit, [&](stage::Sprite* outfit) {
        EXPECT_TRUE(solid(outfit, collar));
        EXPECT_TRUE(solid(outfit, {379, 40}));
    });
    everyItem(groom, Groom::kSehra, [&](stage::Sprite* sehra) {
        EXPECT_TRUE(solid(sehra, truePoint(kGroomFace, 0, -100)));
        for (Vec2 q : {kGroomEyes[0], kGroomEyes[1], kGroomMouth})
            EXPECT_FALSE(paintNear(sehra, q, 6)) << where(q);
    });
    everyItem(groom, Groom::kNecklace, [&](stage::Sprite* necklace) {
        EXPECT_TRUE(paintNear(necklace, truePoint(kGroomFace, 0, 200), 60));
    });
}

TEST_F(DressupLayoutTest, EveryNecklaceOfHisRestsOnEveryOutfit) {
    auto* groom = open<Groom>();
    for (int outfit = 0; outfit < Groom::kItemCount; ++outfit) {
        groom->currentCategory = Groom::kOutfit;
        wear(groom, outfit);
        SCOPED_TRACE(groom->layerOf(Groom::kOutfit)->imageName());
        everyItem(groom, Groom::kNecklace, [&](stage::Sprite* necklace) {
            expectRestsOn(necklace, {groom->layerOf(Groom::kOutfit), groom->face});
        });
    }
}

// Whatever they wear, both figures stay on the screen, under its top edge
// where the banner band begins.
TEST_F(DressupLayoutTest, NeitherFigureReachesOffTheScreen) {
    auto onScreen = [&](stage::Sprite* layer) {
        EXPECT_TRUE(paintBox(layer).inside(kScreen)) << "paint " << paintBox(layer);
    };
    auto* bride = open<Bride>();
    for (int category = 0; category < Bride::kCategoryCount; ++category)
        everyItem(bride, category, onScreen);
    auto* groom = open<Groom>();
    onScreen(groom->face);
    for (int category = 0; category < Groom::kCategoryCount; ++category)
        everyItem(groom, category, onScreen);
}

// ---- the panels -----------------------------------------------------------------------

TEST_F(DressupLayoutTest, TheBridesPanelsHoldTheirThumbnailsAndArrowsApart) {
    auto* bride = open<Bride>();
    SCOPED_TRACE("categories");
    expectPanelHolds(bride->categoryPanelImage,
                     {bride->categoryThumbs[0], bride->categoryThumbs[1], bride->categoryThumbs[2]},
                     {bride->categoryDownArrow, bride->categoryUpArrow});
    SCOPED_TRACE("items");
    for (int category = 0; category < Bride::kCategoryCount; ++category) {
        const auto& row = bride->itemThumbs[static_cast<size_t>(category)];
        expectPanelHolds(bride->itemPanelImage, {row[0], row[1], row[2]},
                         {bride->itemDownArrow, bride->itemUpArrow});
    }
}

TEST_F(DressupLayoutTest, TheGroomsPanelsHoldTheirThumbnailsAndArrowsApartOnTheScreen) {
    auto* groom = open<Groom>();
    harness.advance(0.25);
    SCOPED_TRACE("categories");
    expectPanelHolds(groom->categoryPanelImage,
                     {groom->categoryThumbs[0], groom->categoryThumbs[1], groom->categoryThumbs[2]},
                     {});
    SCOPED_TRACE("items");
    for (int category = 0; category < Groom::kCategoryCount; ++category) {
        const auto& row = groom->itemThumbs[static_cast<size_t>(category)];
        expectPanelHolds(groom->itemPanelImage, {row[0], row[1], row[2]},
                         {groom->downArrow, groom->upArrow, groom->backArrow});
        // Where the item panel slides in to, by the right edge.
        for (stage::Node* thumb : {row[0], row[1], row[2]})
            EXPECT_TRUE(fullSizeBox(thumb).inside(kScreen)) << where(thumb->position());
    }
}
