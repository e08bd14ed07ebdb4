// The shared game mechanics on a quiet screen: the paged panel, the dragged
// tool and the reveal painter.

#include "GameTest.h"
#include "TestScreens.h"
#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/mechanics/DraggedTool.h"
#include "app/mechanics/LeavingButton.h"
#include "app/mechanics/PagedPanel.h"
#include "app/mechanics/RevealPainter.h"
#include "backends/sdl/SdlRuntime.h"
#include "services/Audio.h"

#include <vector>

using namespace shaadi;
using namespace shaadi::testscreens;
using stage::Vec2;

// Drives game helpers directly and reads the result back from node scales, opacity, visibility and
// position, or from canvas pixels. A test first puts up a screen, since sprites are added to the
// layer then showing, and then calls the helper. Effects that take time are stepped with
// harness.advance in seconds, with checks placed just before and just after the moment a change is
// due. Erased pixels need real drawing, so those tests run on the drawn fixture near the end.
class MechanicsTest : public GameTest {
protected:
    stage::Node* enterQuietScreen() {
        launch();
        show(BackTarget::createScene());
        return harness.layer();
    }
    // Needs a screen already shown, because the sprite goes onto the harness's current layer.
    // Sprites sharing the default place do no harm where only scale or opacity is checked.
    stage::Sprite* sprite(Vec2 at = {300, 300}) {
        return createSprite(harness.layer(), "menu.png", at, 0, 1, 1);
    }
};

// ---- the paged panel ------------------------------------------------------------

TEST_F(MechanicsTest, APanelShowsOnePageAndDimsTheArrowThatWouldLeaveThePages) {
    enterQuietScreen();
    std::vector<stage::Node*> items;
    for (int k = 0; k < 5; ++k)
        items.push_back(sprite());
    stage::Sprite* back = sprite();
    stage::Sprite* forward = sprite();
    // Pages of two, two and one item. The dimmed opacities differ, 150 for back and 180 for
    // forward, so a mix-up of the two arrows would show.
    PagedPanel panel({{items[0], items[1]}, {items[2], items[3]}, {items[4]}},
                     {back, forward, 150, 180});
    panel.show(0);

    struct Step {
        int turn;
        bool turned;
        int page;
        uint8_t back, forward;
    };
    // The steps run on one panel, each starting from the page the last one left. The first and
    // fourth try to leave the pages: turn answers false and the page stays at 0 and at 2.
    for (Step s :
         {Step{-1, false, 0, 150, 255}, Step{+1, true, 1, 255, 255}, Step{+1, true, 2, 255, 180},
          Step{+1, false, 2, 255, 180}, Step{-1, true, 1, 255, 255}}) {
        EXPECT_EQ(panel.turn(s.turn), s.turned);
        EXPECT_EQ(panel.page(), s.page);
        EXPECT_EQ(back->opacity(), s.back) << "page " << s.page;
        EXPECT_EQ(forward->opacity(), s.forward) << "page " << s.page;
        for (size_t k = 0; k < items.size(); ++k) {
            // Whole-number division gives the item's page: items 0 and 1 are on page 0, 2 and 3 on
            // page 1, and 4 on page 2.
            const bool onPage = static_cast<int>(k) / 2 == s.page;
            EXPECT_EQ(items[k]->scaleX(), onPage ? 1 : 0) << "item " << k << " page " << s.page;
        }
    }
}

TEST_F(MechanicsTest, AnItemBouncingWhenItsPageLeavesStaysHidden) {
    enterQuietScreen();
    stage::Sprite* first = sprite();
    stage::Sprite* second = sprite();
    PagedPanel panel({{first}, {second}}, {}, PagedPanel::scaleIn(0.2, 0.2f, false));
    panel.show(0);
    harness.advance(0.3);
    // The bounce starts after the scale-in has had time to end, and the page turns 0.1 s into it.
    // A bounce left running would go on writing the scale of an item that should stay at 0.
    TapEffect(first);
    harness.advance(0.1);
    panel.turn(+1);
    harness.advance(1);
    EXPECT_EQ(first->scaleX(), 0) << "the bounce was stopped with the page";
    EXPECT_FLOAT_EQ(second->scaleX(), 1) << "scaled in";
}

// ---- the dragged tool -----------------------------------------------------------

TEST_F(MechanicsTest, AToolPutBackGlidesHomeThenItsHomeShowsAgain) {
    enterQuietScreen();
    stage::Sprite* home = sprite({100, 100});
    DraggedTool tool(sprite(), DraggedTool::HideHome::ByVisibility);
    EXPECT_FALSE(tool.picture()->isVisible());

    // Picking swaps the two pictures: the home is hidden while the tool's own picture is out, so
    // the tool is not seen twice.
    tool.pick(home, {100, 120});
    EXPECT_TRUE(tool.inHand());
    EXPECT_FALSE(home->isVisible());
    tool.follow({400, 500});
    EXPECT_EQ(tool.picture()->position(), Vec2(400, 500));

    tool.putBack(home->position(), 0.2);
    EXPECT_FALSE(tool.inHand()) << "out of hand at once";
    EXPECT_TRUE(tool.isMoving());
    // Halfway through the 0.2 s glide the home is still hidden; the next advance brings the total
    // to 0.25 s, past its end.
    harness.advance(0.1);
    EXPECT_FALSE(home->isVisible());
    harness.advance(0.15);
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(tool.picture()->isVisible());
    EXPECT_FALSE(tool.isMoving());
}

TEST_F(MechanicsTest, TheGlideHomeRemembersWhichToolItCarries) {
    enterQuietScreen();
    stage::Sprite* bottle = sprite({100, 100});
    stage::Sprite* spoon = sprite({600, 100});
    DraggedTool tool(sprite(), DraggedTool::HideHome::ByScale);
    tool.pick(bottle, {100, 100});
    tool.putBack(bottle->position(), 0.2);
    // Picked with no time passed, so the bottle's glide is still under way. If the end of that
    // glide showed whatever home is current, the spoon would appear and the bottle would stay at
    // scale 0.
    tool.pick(spoon, {600, 100});
    harness.advance(0.3);
    EXPECT_EQ(bottle->scaleX(), 1) << "the bottle came home";
    EXPECT_EQ(spoon->scaleX(), 0) << "the spoon is still in hand";
    EXPECT_EQ(tool.home(), spoon);
}

TEST_F(MechanicsTest, AFinishedToolLeavesItsHomeEmptyWhenAsked) {
    enterQuietScreen();
    for (bool showHome : {true, false}) {
        stage::Sprite* home = sprite();
        DraggedTool tool(sprite(), DraggedTool::HideHome::ByScale);
        tool.pick(home, {0, 0});
        // No time is advanced after this: the tool leaves the hand and its picture hides at once,
        // with no glide. The flag decides only whether the home shows again.
        tool.finish(showHome);
        EXPECT_FALSE(tool.inHand());
        EXPECT_FALSE(tool.picture()->isVisible());
        EXPECT_EQ(home->scaleX(), showHome ? 1 : 0);
    }
}

// ---- the leaving button ------------------------------------------------------------

TEST_F(MechanicsTest, ALeavingButtonTapsClosesTheGateAndLeavesAfterItsWait) {
    launch();
    show(ActivityScreen::createScene());
    // The cast holds only because ActivityScreen was shown just above; bgSprite is needed below.
    auto* screen = static_cast<ActivityScreen*>(harness.layer());
    stage::Sprite* button = createSprite(screen, "menu.png", {400, 400}, 0, 1, 1);
    pressLeavingButton(*screen, button, &MenuTarget::createScene, 0.5, 2.0f);
    EXPECT_EQ(harness.audio().state().effectsPlayed.back().file, "tap.mp3");
    EXPECT_GT(button->numberOfRunningActions(), 0u) << "the bounce";
    EXPECT_GT(screen->bgSprite->numberOfRunningActions(), 0u) << "the gate";
    // Just short of the 0.5 s wait, so the old screen must still be there. The next advance passes
    // the wait by 0.05 s, then gives the change of scene 1.05 s to finish.
    harness.advance(0.45);
    EXPECT_EQ(harness.layer(), screen);
    harness.advance(0.1 + 1.05);
    EXPECT_EQ(harness.sceneName(), "MenuTarget");
}

// ---- the reveal painter -----------------------------------------------------------

TEST_F(MechanicsTest, MarkersCountOnceEachInAnyOrderAndTheRoundRestartsMidPass) {
    stage::Node* layer = enterQuietScreen();
    const Vec2 points[] = {{100, 100}, {300, 100}, {100, 300}, {110, 110}};
    RevealPainter painter(layer, {}, points);
    int completions = 0;
    const auto done = [&] { ++completions; };

    painter.collect(RevealPainter::squareAround({300, 100}, 40), done);
    painter.collect(RevealPainter::squareAround({300, 100}, 40), done);
    EXPECT_EQ(painter.collected(), 1) << "passing again does not count again";
    painter.collect(RevealPainter::squareAround({100, 300}, 40), done);
    EXPECT_EQ(painter.collected(), 2);
    EXPECT_EQ(completions, 0);

    // The first and the fourth marker share the next square: the first
    // completes the round, and the fourth, after it in the same pass, counts
    // towards the next.
    painter.collect(RevealPainter::squareAround({110, 110}, 5), done);
    // This square reaches from 105 to 115, so it takes the fourth marker at 110 and misses the
    // first at 100. Three of four are now collected.
    EXPECT_EQ(painter.collected(), 3);
    painter.collect(RevealPainter::squareAround({105, 105}, 40), done);
    EXPECT_EQ(completions, 1);
    // Completing the round sets all markers waiting again, even the fourth, collected a moment
    // ago. The pass then goes on to it and counts it anew. Scale 1 means waiting and 0 collected.
    EXPECT_EQ(painter.collected(), 1);
    EXPECT_EQ(painter.markers()[0]->scaleX(), 1);
    EXPECT_EQ(painter.markers()[3]->scaleX(), 0);
}

// A stroke collects through every place its stamps went, however far apart
// its ends: the area travels with the stamps, from the previous point to the
// current one; a move of length 0 paints and collects nothing.
TEST_F(MechanicsTest, AStrokeCollectsAllAlongItsPathAndNowhereElse) {
    stage::Node* layer = enterQuietScreen();
    // The stamps go one point apart from (260, 145) back to (101, 145). On
    // them, 40 off them, 41 off them, 40 before the last, 41 beyond the first.
    const Vec2 points[] = {{180, 145}, {180, 185}, {180, 186}, {61, 145}, {301, 145}};
    RevealPainter painter(layer, {}, points);
    int completions = 0;
    // The last argument shifts the stamps from the touch line, here from y 100 to y 145. The
    // stroke must come before collectAlongStroke, which follows the path just painted.
    painter.stroke({100, 100}, {260, 100}, {0, 45});
    painter.collectAlongStroke(RevealPainter::squareAround({260, 145}, 40), [&] { ++completions; });
    std::vector<float> collected;
    for (stage::Sprite* m : painter.markers())
        collected.push_back(m->scaleX());
    // A marker exactly 40 away is collected and one 41 away is not. The fourth, at x 61, is 40
    // from the last stamp at 101; the fifth, at 301, is 41 from the first at 260.
    EXPECT_EQ(collected, (std::vector<float>{0, 0, 1, 0, 1}));
    EXPECT_EQ(painter.collected(), 3);

    // The fifth marker lies at the centre of this area, so it would be counted if a move without
    // length collected at all.
    painter.stroke({301, 100}, {301, 100}, {0, 45});
    painter.collectAlongStroke(RevealPainter::squareAround({301, 145}, 40), [&] { ++completions; });
    EXPECT_EQ(painter.collected(), 3) << "a move of length 0";
    EXPECT_EQ(completions, 0);
}

// Drawn for real, so that the canvas can be read back.
class MechanicsDrawingTest : public DrawnFor<MechanicsTest> {};

TEST_F(MechanicsDrawingTest, AStrokeErasesTheCopyAlongItsPathAndNowhereElse) {
    stage::Node* layer = enterQuietScreen();
    // A squeezed scene, as the banner leaves it, must not move the stroke.
    layer->parent()->setScaleY(0.89f);
    stage::Sprite* picture = createSprite(layer, "l-screen-BG.png", {384, 512}, 0, 1, 1);
    RevealPainter::Brush brush;
    brush.stampScale = 1.5f;
    RevealPainter painter(layer, brush, {});
    painter.copy({picture});
    stage::Canvas* canvas = painter.canvas();
    // Without a visible copy to start from, the zero alphas below would pass with nothing erased.
    ASSERT_GT(canvas->pixelUnder({300, 500}).a, 0) << "the copy";

    painter.stroke({200, 500}, {400, 500}, {0, 45});
    for (int x : {210, 300, 390})
        EXPECT_EQ(canvas->pixelUnder({static_cast<float>(x), 545}).a, 0)
            << "on the path at x " << x;
    // The point at y 500 lies on the touch line itself, so it proves that the stamps went to the
    // shifted line only. The others lie below the path and 100 beyond its ends.
    for (Vec2 p : {Vec2{300, 500}, Vec2{300, 600}, Vec2{100, 545}, Vec2{500, 545}})
        EXPECT_GT(canvas->pixelUnder(p).a, 0) << "off the path at " << p.x << ", " << p.y;
    EXPECT_FLOAT_EQ(layer->parent()->scaleY(), 0.89f) << "the squeeze comes back";
    // Stamps run from the current point back towards the previous one, a point apart. Over 200
    // points the last is number 199, at x 400 - 199 = 201, one short of the start.
    EXPECT_NEAR(painter.lastStamp().distance({201, 545}), 0, 1.5);

    painter.clear();
    EXPECT_EQ(canvas->pixelUnder({300, 700}).a, 0);
}

// A clearing brush draws only what each stamp adds to the one before; the
// canvas must come out as if every stamp had been drawn whole.
TEST_F(MechanicsDrawingTest, AClearingStrokeErasesWhatWholeStampsWouldErase) {
    stage::Node* layer = enterQuietScreen();
    stage::Sprite* picture = createSprite(layer, "l-screen-BG.png", {384, 512}, 0, 1, 1);
    RevealPainter::Brush brush;
    brush.stampScale = 5;
    RevealPainter painter(layer, brush, {});
    // At the painter's pixels, so that the two compare pixel for pixel.
    auto whole = stage::Canvas::create(768, 1024);
    whole->setPixelScale(painter.canvas()->pixelScale());
    auto stamp = stage::Sprite::create(brush.image);
    stamp->setScale(brush.stampScale);
    stamp->setBlendFunc(brush.blend);
    struct Stroke {
        Vec2 from, to;
    };
    // Level, slanting and upright strokes, two with fractional ends, where stamps fall between
    // pixels and rounding could make the two canvases differ.
    for (Stroke s : {Stroke{{200, 500}, {400, 500}}, Stroke{{300.3f, 300.7f}, {350.1f, 420.9f}},
                     Stroke{{500, 800}, {430.5f, 760.25f}}, Stroke{{100, 900}, {100, 820}}}) {
        // Both canvases start again from the whole picture for each stroke, so holes from the
        // stroke before cannot affect the comparison.
        painter.copy({picture});
        painter.stroke(s.from, s.to);
        whole->beginWithClear(0, 0, 0, 0);
        whole->draw(picture);
        const float d = (s.from - s.to).length();
        // The plain way to draw the stroke, as the reference. Dividing by the length keeps stamps
        // one point apart whatever the slope: a length of about 130.1 gives 131 stamps, k from 0
        // to 130.
        for (int k = 0; static_cast<float>(k) < d; ++k) {
            stamp->setPosition(s.to + (s.from - s.to) * (static_cast<float>(k) / d));
            whole->draw(stamp.get());
        }
        whole->end();
        const stage::Image mine = painter.canvas()->readPixels();
        const stage::Image theirs = whole->readPixels();
        size_t differ = 0;
        // Starts at byte 3 and steps by 4 to compare alpha alone, which is where erasing shows;
        // colour is not compared.
        for (size_t i = 3; i < mine.rgba.size(); i += 4)
            differ += mine.rgba[i] != theirs.rgba[i];
        EXPECT_EQ(differ, 0u) << s.from.x << ", " << s.from.y << " to " << s.to.x << ", " << s.to.y;
    }
}
