// The dress-up screens' layouts against their pictures: the figures' layers
// line up where the scenes place them, every panel holds its thumbnails and
// arrows apart, everything the player touches is big enough, and nothing
// reaches off the screen.
#include "DressupTest.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "services/Image.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace shaadi;

using stage::Rect;
using stage::Vec2;
using Bride = Dressup_View;
using Groom = Dress_up_boy;

namespace {

constexpr float kScreenWidth = 768, kScreenHeight = 1024;
constexpr uint8_t kOpaque = 128;
constexpr float kSmallestTarget = 64;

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

// The pictures of sprites, read as the game decodes them.
class Pictures {
public:
    // The alpha at `p` of the parent's space (edges and outside: transparent).
    uint8_t alphaAt(const stage::Sprite* sprite, Vec2 p) {
        const stage::Image& image = of(sprite);
        const Vec2 local = sprite->convertToNodeSpace(sprite->parent()->convertToWorldSpace(p));
        const int x = static_cast<int>(std::floor(local.x));
        const int y = image.height - 1 - static_cast<int>(std::floor(local.y));
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
            return 0;
        return image.rgba[static_cast<size_t>((y * image.width + x) * 4 + 3)];
    }
    bool opaqueAt(const stage::Sprite* sprite, Vec2 p) { return alphaAt(sprite, p) >= kOpaque; }
    // Opaque paint within `radius` points of `p` (sprites at scale 1).
    bool paintNear(const stage::Sprite* sprite, Vec2 p, float radius) {
        for (float dy = -radius; dy <= radius; dy += 1)
            for (float dx = -radius; dx <= radius; dx += 1)
                if (opaqueAt(sprite, p + Vec2{dx, dy}))
                    return true;
        return false;
    }
    // The box of a sprite's opaque paint, in its parent's space.
    Rect paintBox(const stage::Sprite* sprite) {
        const stage::Image& image = of(sprite);
        int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.rgba[static_cast<size_t>((y * image.width + x) * 4 + 3)] >= kOpaque) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0)
            return {};
        const Rect box = sprite->boundingBox();
        const float sx = box.size.width / static_cast<float>(image.width);
        const float sy = box.size.height / static_cast<float>(image.height);
        return {box.minX() + static_cast<float>(x0) * sx,
                box.minY() + static_cast<float>(image.height - 1 - y1) * sy,
                static_cast<float>(x1 - x0 + 1) * sx, static_cast<float>(y1 - y0 + 1) * sy};
    }

private:
    const stage::Image& of(const stage::Sprite* sprite) {
        auto found = cache_.find(sprite->imageName());
        if (found == cache_.end()) {
            std::optional<stage::Image> decoded =
                stage::services().images->decode(sprite->imageName());
            found = cache_.emplace(sprite->imageName(), decoded.value_or(stage::Image{})).first;
        }
        return found->second;
    }
    std::map<std::string, stage::Image> cache_;
};

// The box a node would have at full size (a hidden thumbnail's, too).
Rect fullSizeBox(stage::Node* node) {
    const float sx = node->scaleX(), sy = node->scaleY();
    node->setScale(sx == 0 ? 1 : sx, sy == 0 ? 1 : sy);
    const Rect box = node->boundingBox();
    node->setScale(sx, sy);
    return box;
}

bool inside(const Rect& inner, const Rect& outer) {
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() &&
           inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

bool apart(const Rect& a, const Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() ||
           b.maxY() <= a.minY();
}

std::string where(Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

} // namespace

class DressupLayoutTest : public DressupTest {
protected:
    Pictures pictures;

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

    // A panel's slots (thumbnails at full size) and arrows lie on its
    // picture, apart from one another, big enough for a finger.
    void expectPanelHolds(stage::Sprite* panel, std::vector<stage::Node*> thumbs,
                          std::vector<stage::Node*> arrows) {
        const Rect panelBox = panel->boundingBox();
        std::vector<Rect> boxes;
        for (stage::Node* thumb : thumbs) {
            const Rect box = fullSizeBox(thumb);
            EXPECT_TRUE(inside(box, panelBox)) << where(thumb->position());
            for (Vec2 corner : {Vec2{box.minX(), box.minY()}, Vec2{box.maxX(), box.minY()},
                                Vec2{box.minX(), box.maxY()}, Vec2{box.maxX(), box.maxY()}})
                EXPECT_TRUE(pictures.opaqueAt(panel, corner)) << "corner " << where(corner);
            boxes.push_back(box);
        }
        for (stage::Node* arrow : arrows)
            boxes.push_back(fullSizeBox(arrow));
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(std::min(boxes[i].size.width, boxes[i].size.height), kSmallestTarget) << i;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_TRUE(apart(boxes[i], boxes[j])) << i << " and " << j;
        }
    }
};

// ---- the bride ------------------------------------------------------------------------

TEST_F(DressupLayoutTest, TheBridesEyesShowThroughHerFace) {
    auto* bride = open<Bride>();
    for (Vec2 eye : kBrideEyes) {
        EXPECT_FALSE(pictures.opaqueAt(bride->face, eye)) << where(eye);
        EXPECT_TRUE(pictures.opaqueAt(bride->eyeWhite, eye)) << where(eye);
        EXPECT_TRUE(pictures.opaqueAt(bride->eyeBall, eye)) << where(eye);
    }
    for (Vec2 q :
         {bride->bindi->position(), kBrideNostril, kBrideLips, kBrideLobes[0], kBrideLobes[1]})
        EXPECT_TRUE(pictures.opaqueAt(bride->face, q)) << where(q);
    EXPECT_TRUE(pictures.opaqueAt(bride->lips, kBrideLips));
}

TEST_F(DressupLayoutTest, TheBridesJewelsSitOnHerFaceAndNeck) {
    auto* bride = open<Bride>();
    everyItem(bride, Bride::kBindi, [&](stage::Sprite* bindi) {
        EXPECT_TRUE(pictures.opaqueAt(bindi, bindi->position()));
    });
    everyItem(bride, Bride::kNoseRing, [&](stage::Sprite* ring) {
        EXPECT_TRUE(pictures.paintNear(ring, kBrideNostril, 8));
    });
    everyItem(bride, Bride::kEarrings, [&](stage::Sprite* earrings) {
        for (Vec2 lobe : kBrideLobes)
            EXPECT_TRUE(pictures.paintNear(earrings, lobe, 6)) << where(lobe);
    });
    const Vec2 neckFront = truePoint(kBrideFace, 0, 128);
    everyItem(bride, Bride::kNecklace, [&](stage::Sprite* necklace) {
        EXPECT_TRUE(pictures.paintNear(necklace, neckFront, 36));
        EXPECT_FALSE(pictures.paintNear(necklace, kBrideLips, 6));
    });
}

TEST_F(DressupLayoutTest, EveryHairStyleFramesHerFaceWithoutHidingIt) {
    auto* bride = open<Bride>();
    auto framesTheFace = [&](stage::Sprite* hair) {
        EXPECT_TRUE(pictures.opaqueAt(hair, kBrideCrown));
        std::vector<Vec2> features = {bride->bindi->position(), kBrideNostril, kBrideLips};
        features.insert(features.end(), std::begin(kBrideEyes), std::end(kBrideEyes));
        features.insert(features.end(), std::begin(kBrideCheeks), std::end(kBrideCheeks));
        for (Vec2 q : features)
            EXPECT_FALSE(pictures.paintNear(hair, q, 4)) << where(q);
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
    EXPECT_TRUE(pictures.opaqueAt(bride->face, behindChin));
    auto joins = [&](stage::Sprite* body) {
        for (Vec2 q : {underChin, behindChin, Vec2{390, 40}})
            EXPECT_TRUE(pictures.opaqueAt(body, q)) << where(q);
    };
    joins(bride->body);
    everyItem(bride, Bride::kDress, joins);
}

// ---- the groom ------------------------------------------------------------------------

TEST_F(DressupLayoutTest, TheGroomsBlinkCoversHisOpenEyes) {
    auto* groom = open<Groom>();
    for (Vec2 eye : kGroomEyes)
        for (float dx : {-18.0f, 0.0f, 18.0f}) {
            const Vec2 q = eye + Vec2{dx, 0};
            EXPECT_TRUE(pictures.opaqueAt(groom->face, q)) << where(q);
            EXPECT_TRUE(pictures.opaqueAt(groom->blinkSprite, q)) << where(q);
        }
}

TEST_F(DressupLayoutTest, HisOutfitsMeetHisNeckAndHisSehrasLeaveHisFaceFree) {
    auto* groom = open<Groom>();
    const Vec2 collar = truePoint(kGroomFace, 0, 118);
    EXPECT_TRUE(pictures.opaqueAt(groom->face, truePoint(kGroomFace, 0, 100)));
    everyItem(groom, Groom::kOutfit, [&](stage::Sprite* outfit) {
        EXPECT_TRUE(pictures.opaqueAt(outfit, collar));
        EXPECT_TRUE(pictures.opaqueAt(outfit, {379, 40}));
    });
    everyItem(groom, Groom::kSehra, [&](stage::Sprite* sehra) {
        EXPECT_TRUE(pictures.opaqueAt(sehra, truePoint(kGroomFace, 0, -100)));
        for (Vec2 q : {kGroomEyes[0], kGroomEyes[1], kGroomMouth})
            EXPECT_FALSE(pictures.paintNear(sehra, q, 6)) << where(q);
    });
    everyItem(groom, Groom::kNecklace, [&](stage::Sprite* necklace) {
        EXPECT_TRUE(pictures.paintNear(necklace, truePoint(kGroomFace, 0, 200), 60));
    });
}

// Whatever they wear, both figures stay on the screen, under its top edge
// where the banner band begins.
TEST_F(DressupLayoutTest, NeitherFigureReachesOffTheScreen) {
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    auto onScreen = [&](stage::Sprite* layer) {
        const Rect paint = pictures.paintBox(layer);
        EXPECT_TRUE(inside(paint, screen)) << "paint from " << where({paint.minX(), paint.minY()})
                                           << " to " << where({paint.maxX(), paint.maxY()});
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
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    for (int category = 0; category < Groom::kCategoryCount; ++category) {
        const auto& row = groom->itemThumbs[static_cast<size_t>(category)];
        expectPanelHolds(groom->itemPanelImage, {row[0], row[1], row[2]},
                         {groom->downArrow, groom->upArrow, groom->backArrow});
        // Where the item panel slides in to, by the right edge.
        for (stage::Node* thumb : {row[0], row[1], row[2]})
            EXPECT_TRUE(inside(fullSizeBox(thumb), screen)) << where(thumb->position());
    }
}
