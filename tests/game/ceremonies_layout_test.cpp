// The ceremony screens' layouts against their pictures, read from the running
// scenes: check points on opaque paint, items inside their panels, neighbours
// apart, touch targets of at least 64 points.
#include "GameTest.h"
#include "LayoutChecks.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace shaadi;

using stage::Rect;
using stage::Vec2;

using namespace layout;

namespace {

// Appends the plain number without padding, so numbered("mandup_wall", 3) gives
// "mandup_wall3.png". A pattern that needs an underscore before the number must bring it along, as
// "gajara_use_" does.
std::string numbered(const char* pattern, int n) {
    return pattern + std::to_string(n) + ".png";
}

} // namespace

class CeremonyLayoutTest : public GameTest {};

TEST_F(CeremonyLayoutTest, RingCardsNeverOverlapWhateverTheShuffleAndHideTheRingBetweenThem) {
    auto* ring = open<EngagementView>();
    // One cover's size stands for all the cards in the box sums below. The loop that follows makes
    // this hold for the faces by comparing each face with it.
    const stage::Size cover = ring->covers[0]->contentSize();
    for (stage::Sprite* face : ring->faces)
        EXPECT_EQ(face->contentSize(), cover) << face->imageName() << " peeks out of its cover";
    // Any card can land on any point, face up (shifted) or face down.
    auto cardBoxes = [&](Vec2 point) {
        // The face box is the cover box moved by kFaceOffset, so a point needs room for both
        // places.
        const Vec2 face = point + EngagementView::kFaceOffset;
        return std::pair{Box{point.x - cover.width / 2, point.y - cover.height / 2,
                             point.x + cover.width / 2, point.y + cover.height / 2},
                         Box{face.x - cover.width / 2, face.y - cover.height / 2,
                             face.x + cover.width / 2, face.y + cover.height / 2}};
    };
    const auto points = EngagementView::gridPoints();
    // Starting j at i + 1 takes each pair of points once and keeps a point from being compared
    // with itself. Each pair then gets four checks: cover or face of one against cover or face of
    // the other.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            const auto [coverI, faceI] = cardBoxes(points[i]);
            const auto [coverJ, faceJ] = cardBoxes(points[j]);
            for (const Box& a : {coverI, faceI})
                for (const Box& b : {coverJ, faceJ})
                    EXPECT_FALSE(a.overlaps(b)) << "points " << i << " and " << j;
        }
    EXPECT_TRUE(boxOf(ring->covers[0]).touchable());

    // Grows to the smallest box around the covers at all the grid points. Only first, the cover
    // box, is used, because the cards lie face down while they hide the ring.
    Box grid = cardBoxes(points[0]).first;
    for (Vec2 point : points) {
        const Box b = cardBoxes(point).first;
        grid = {std::min(grid.x0, b.x0), std::min(grid.y0, b.y0), std::max(grid.x1, b.x1),
                std::max(grid.y1, b.y1)};
    }
    // Compares the ring's painted part rather than its whole picture, so transparent margins may
    // reach beyond the grid.
    EXPECT_TRUE(paintBox(ring->ringSprite).inside(grid)) << "the ring shows outside the grid";
    EXPECT_TRUE(opaqueAt(ring->ringSprite, ring->ringSprite->position()));
}

TEST_F(CeremonyLayoutTest, GajraStylesAndArrowsSitInsideThePanelApart) {
    auto* gajra = open<GajaraView>();
    const Box panel = boxOf(gajra->panelSprite);
    for (stage::Sprite* style : gajra->styles) {
        // Styles on pages that are not showing stand at scale 0, so each one is brought to full
        // size before it is measured.
        style->setScale(1);
        EXPECT_TRUE(boxOf(style).touchable()) << style->imageName();
        // The factor 1.1 leaves room for the style to swell when touched and still stay within the
        // panel.
        EXPECT_TRUE(boxOf(style).grown(1.1f).inside(panel)) << style->imageName();
    }
    // Styles 1 and 2 share the first page. Both were set to scale 1 by the loop above, so their
    // boxes have their full size here.
    NamedBoxes page = {{"left style", boxOf(gajra->styles[0]).grown(1.1f)},
                       {"right style", boxOf(gajra->styles[1]).grown(1.1f)}};
    for (stage::Sprite* arrow : {gajra->leftArrow, gajra->rightArrow}) {
        EXPECT_TRUE(boxOf(arrow).touchable()) << arrow->imageName();
        EXPECT_TRUE(boxOf(arrow).inside(panel)) << arrow->imageName();
        page.emplace_back(arrow->imageName(), boxOf(arrow).grown(1.1f));
    }
    expectApart(page);
}

TEST_F(CeremonyLayoutTest, EveryGajraSitsOnTheBunAboveThePanel) {
    auto* gajra = open<GajaraView>();
    // The point where the worn gajra is centred must fall on the bride's paint, not on a
    // transparent part of her picture.
    EXPECT_TRUE(opaqueAt(gajra->brideSprite, gajra->wornGajra->position()));
    const Box head = paintBox(gajra->brideSprite);
    // Heights grow upwards here: y1 is the upper edge of a box and y0 the lower one.
    const float panelTop = boxOf(gajra->panelSprite).y1;
    for (int style = 1; style <= GajaraView::kStyleCount; ++style) {
        gajra->wornGajra->setImage(numbered("gajara_use_", style));
        const Box paint = paintBox(gajra->wornGajra);
        EXPECT_GT(paint.y0, panelTop) << "gajra " << style << " hangs behind the panel";
        EXPECT_TRUE(paint.inside(head)) << "gajra " << style << " sticks out of the picture";
    }
}

TEST_F(CeremonyLayoutTest, MandapButtonsAndArrowsSitInsideThePanelApart) {
    auto* mandap = open<MandapDecoration>();
    const Box panel = boxOf(mandap->panelSprite);
    for (const PagedPanel::Page& page : mandap->panel.pages()) {
        NamedBoxes named;
        for (stage::Node* node : page) {
            auto* button = static_cast<stage::Sprite*>(node);
            if (button == mandap->button(4))
                continue; // waits out of sight
            // Buttons of the second page wait at scale 0 while the first one shows, so they need
            // their full size before they are measured.
            button->setScale(1);
            EXPECT_TRUE(boxOf(button).touchable()) << button->imageName();
            EXPECT_TRUE(boxOf(button).inside(panel)) << button->imageName();
            named.emplace_back(button->imageName(), boxOf(button));
        }
        // The two arrows serve each page, so they are checked against the buttons of every page in
        // turn. They rest at kArrowScale, and growing the resting box by kArrowBounce /
        // kArrowScale gives its size at the peak.
        for (stage::Sprite* arrow : {mandap->prevArrow, mandap->nextArrow}) {
            EXPECT_TRUE(boxOf(arrow).touchable());
            // At the top of its bounce.
            const Box big =
                boxOf(arrow).grown(MandapDecoration::kArrowBounce / MandapDecoration::kArrowScale);
            EXPECT_TRUE(big.inside(panel)) << "arrow at " << arrow->position().x;
            // The x position tells the two arrows apart in a failure message.
            named.emplace_back("arrow at " + std::to_string(arrow->position().x), big);
        }
        expectApart(named);
    }
}

// There is no background picture: the wall and the carpet together fill the
// screen, whichever designs they show.
TEST_F(CeremonyLayoutTest, MandapWallAndCarpetCoverTheWholeScreen) {
    auto* mandap = open<MandapDecoration>();
    // Wall and carpet change independently, so each wall is tried with each carpet.
    for (int wall = 1; wall <= MandapDecoration::kDesignCount; ++wall)
        for (int carpet = 1; carpet <= MandapDecoration::kDesignCount; ++carpet) {
            mandap->wallSprite->setImage(numbered("mandup_wall", wall));
            mandap->carpetSprite->setImage(numbered("mandup_carpet", carpet));
            // One flag for each screen point, row by row from the top. It starts afresh for each
            // combination, so that paint from an earlier design cannot hide a hole.
            std::vector<bool> covered(768 * 1024, false);
            // Only alpha 255 counts as cover, and a hole in one piece may be filled by the other.
            // The sums use picture size and position alone, so they hold for an unscaled sprite
            // placed by its centre.
            for (const stage::Sprite* piece : {mandap->wallSprite, mandap->carpetSprite}) {
                const stage::Image& image = picture(piece->imageName());
                const int left = static_cast<int>(piece->position().x) - image.width / 2;
                // Turns the scene's upward y into a picture row counted from the top. A picture
                // 400 high centred at y 824 gives 1024 - (824 + 200) = 0, so it starts at the top
                // row.
                const int top = 1024 - (static_cast<int>(piece->position().y) + image.height / 2);
                // The limits clip a picture that is larger than the screen, which keeps the index
                // into covered within its range.
                for (int y = std::max(0, top); y < std::min(1024, top + image.height); ++y)
                    for (int x = std::max(0, left); x < std::min(768, left + image.width); ++x)
                        if (alphaAt(image, x - left, y - top) == 255)
                            covered[static_cast<size_t>(y * 768 + x)] = true;
            }
            EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0)
                << "wall " << wall << " and carpet " << carpet << " leave a hole";
        }
}

TEST_F(CeremonyLayoutTest, MandapFireBurnsInEveryKundAndObjectsStayInView) {
    auto* mandap = open<MandapDecoration>();
    for (int kund = 1; kund <= MandapDecoration::kDesignCount; ++kund) {
        mandap->kundSprite->setImage(numbered("mandup_kund", kund));
        for (int frame = 1; frame <= MandapDecoration::kFireFrames; ++frame) {
            mandap->fireSprite->setImage(numbered("MD_FIre", frame));
            const Box fire = paintBox(mandap->fireSprite);
            // A point in the middle of the flame, 12 above its lowest paint. A flame from x 300 to
            // 400 with its foot at y 500 gives (350, 512), and the kund must be opaque there.
            const Vec2 base{(fire.x0 + fire.x1) / 2, fire.y0 + 12};
            EXPECT_TRUE(opaqueAt(mandap->kundSprite, base)) << "kund " << kund << " fire " << frame;
        }
    }
    const float panelTop = boxOf(mandap->panelSprite).y1;
    // Pairs a sprite member with its picture pattern, so that one loop can put each design on each
    // object.
    struct Object {
        stage::Sprite* MandapDecoration::*node;
        const char* pattern;
    };
    const Object objects[] = {{&MandapDecoration::wallSprite, "mandup_wall"},
                              {&MandapDecoration::carpetSprite, "mandup_carpet"},
                              {&MandapDecoration::pillarBackSprite, "mandup_piller_back"},
                              {&MandapDecoration::pillarSprite, "mandup_piller"},
                              {&MandapDecoration::kundSprite, "mandup_kund"},
                              {&MandapDecoration::decorationSprite, "mandup_decoration"}};
    for (const Object& object : objects)
        for (int design = 1; design <= MandapDecoration::kDesignCount; ++design) {
            stage::Sprite* node = mandap->*object.node;
            node->setImage(numbered(object.pattern, design));
            const Box paint = paintBox(node);
            // Allows one point of overhang on either side of the 768 wide screen.
            EXPECT_TRUE(paint.x0 >= -1 && paint.x1 <= 769) << node->imageName() << " " << paint;
            // Only the pillars have their feet checked: they may reach less than 20 points below
            // the panel's top edge.
            if (object.node == &MandapDecoration::pillarSprite ||
                object.node == &MandapDecoration::pillarBackSprite) {
                EXPECT_GT(paint.y0, panelTop - 20)
                    << node->imageName() << " stands behind the panel";
            }
        }
}

TEST_F(CeremonyLayoutTest, InvitationCardLiesOnItsFrameWithStickerAndTextOnThePaper) {
    auto* card = open<Invitationview>();
    // The four pictures step together here: card 3 is measured on frame 3 with sticker 3 and text
    // 3.
    for (int design = 1; design <= Invitationview::kDesignCount; ++design) {
        SCOPED_TRACE(design);
        card->frameSprite->setImage(numbered("IV_frameUse_", design));
        card->cardSprite->setImage(numbered("IV_CardUse_", design));
        card->stickerSprite->setImage(numbered("IV_StickerUse_", design));
        card->textSprite->setImage(numbered("IV_TextUse_", design));
        const Box paper = paintBox(card->cardSprite);
        const float cx = (paper.x0 + paper.x1) / 2, cy = (paper.y0 + paper.y1) / 2;
        // Probes the frame 12 points outside the middle of each side of the paper. Paper from x
        // 200 to 560 is probed at 188 and 572, so a frame with a thinner border or a gap there
        // fails.
        for (Vec2 border : {Vec2{paper.x0 - 12, cy}, Vec2{paper.x1 + 12, cy},
                            Vec2{cx, paper.y0 - 12}, Vec2{cx, paper.y1 + 12}})
            EXPECT_TRUE(opaqueAt(card->frameSprite, border))
                << "no border at " << border.x << ", " << border.y;
        EXPECT_TRUE(paper.inside(paintBox(card->frameSprite)));
        const Box sticker = paintBox(card->stickerSprite), text = paintBox(card->textSprite);
        EXPECT_TRUE(sticker.inside(paper)) << sticker;
        EXPECT_TRUE(text.inside(paper)) << text;
        EXPECT_FALSE(sticker.overlaps(text));
    }
}

TEST_F(CeremonyLayoutTest, InvitationToolsAreTouchableApartAndBelowTheCard) {
    auto* card = open<Invitationview>();
    // Starts at the top of the screen, so the first frame measured already lowers it. The tools
    // must then stay below the frame that hangs lowest, whichever design is chosen.
    float lowestFrame = 1024;
    for (int design = 1; design <= Invitationview::kDesignCount; ++design) {
        card->frameSprite->setImage(numbered("IV_frameUse_", design));
        lowestFrame = std::min(lowestFrame, paintBox(card->frameSprite).y0);
    }
    NamedBoxes tools;
    for (stage::Sprite* tool : card->toolButtons) {
        EXPECT_TRUE(boxOf(tool).touchable()) << tool->imageName();
        // Compares the upper edge of the tool at 1.1 times its size, so a slightly swollen tool
        // still stays clear of the frame.
        EXPECT_LT(boxOf(tool).grown(1.1f).y1, lowestFrame)
            << tool->imageName() << " covers the card";
        tools.emplace_back(tool->imageName(), boxOf(tool).grown(1.1f));
    }
    expectApart(tools);
}
