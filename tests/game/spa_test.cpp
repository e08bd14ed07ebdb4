/*
 * Plays the spa scene through the test harness as a player would, with taps, drags and waits, and
 * then reads the outcome from the scene's own fields, the audio state and the reveal canvas. The
 * fixture opens the scene and has a helper for each kind of job: it takes a tool from the panel,
 * drags it so that its working point meets the targets, and lifts the finger. The helpers do not
 * turn pages, so a test turns to the tool's page first. Jobs build on each other: a captured mask
 * is what the shower washes off, and the shower wets the drops the towel dries. Tests that read
 * canvas pixels use the drawing variant of the fixture.
 */
#include "GameTest.h"
#include "Scribble.h"
#include "app/GameState.h"
#include "app/guidance/Progress.h"
#include "app/mechanics/RestCue.h"
#include "backends/sdl/SdlRuntime.h"
#include "scene/Canvas.h"
#include "scene/ParticleSystem.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/spa/Spa_View.h"
#include "services/Audio.h"
#include "services/ImageLoader.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace shaadi;

using stage::Vec2;

// Fixture for the spa tests. Its helpers use the scene pointer without checking it, so enterSpa,
// or a test that shows the scene itself, has to come first. Targets are given in the layer's space
// and turned into screen points on the way to the harness, which keeps the numbers independent of
// how the layer is scaled.
class SpaTest : public GameTest {
protected:
    // The spa as the level select opens it; `listening` waits out the 2 s
    // in which it ignores the player.
    Spa_View* enterSpa(bool listening = true) {
        launch();
        show(Spa_View::createScene());
        // The cast is unchecked, so the scene shown just before must be the spa.
        spa = static_cast<Spa_View*>(harness.layer());
        // A little over the two seconds, so that the first touch of a test is already heard.
        if (listening)
            harness.advance(2.1);
        return spa;
    }

    // The screen point that puts the touch at `p` of the layer's space.
    Vec2 fromLayer(Vec2 p) const { return spa->convertToWorldSpace(p); }

    // Goes forward only: a page below the current one leaves everything as it is. The page is read
    // again after each tap, so a tap the panel ignores is simply repeated a quarter of a second
    // later. A target past the last page would loop without end, because the dimmed arrow no
    // longer turns.
    void turnTo(int page) {
        while (spa->page() < page) {
            harness.tap(onScreen(spa->nextArrow));
            harness.advance(0.25);
        }
    }
    // Puts the finger down on a panel node; the tool stays in hand.
    void pick(stage::Node* node) { harness.down(onScreen(node)); }
    // Moves the finger so that the touch point lies at `p` in the layer.
    void moveTo(Vec2 p) { harness.move(fromLayer(p)); }

    // A covered marker is one scaled to 0. The count looks at the first kMarkerCount markers only
    // and relies on the painter holding at least that many.
    size_t coveredMarkers() const {
        return static_cast<size_t>(std::count_if(
            spa->painter.markers().begin(), spa->painter.markers().begin() + Spa_View::kMarkerCount,
            [](stage::Sprite* m) { return m->scaleX() == 0; }));
    }

    // The jobs, each done the way a player does it.
    void paintMask(int code) {
        // Where the brush works as seen from the finger: 50 straight above for mask 1, 25 left and
        // 105 above for mask 4. Subtracting it from a marker gives the finger position that puts
        // the brush on that marker.
        const Vec2 offset = code == 1 ? Vec2{0, 50} : Vec2{-25, 105};
        pick(spa->item(code));
        // Finishing the mask takes the tool out of the hand, which ends the loop; moving on after
        // that would be dragging nothing.
        for (int k = 0; k < Spa_View::kMarkerCount && toolNumber(spa->selectedTool) == code; ++k) {
            const Vec2 marker = spa->painter.markers()[static_cast<size_t>(k)]->position();
            // Arrives half a point to the right and then steps onto the marker, so the second move
            // has a length; a move of zero length draws nothing.
            moveTo(marker - offset + Vec2{0.5f, 0});
            moveTo(marker - offset);
        }
        harness.up({0, 0});
        harness.frames(1);
    }
    // Washes by resting: the shower works 100 left of and 200 above the finger, so the finger goes
    // 100 right of and 200 below the mask's middle. The mask has to be captured already, or the
    // shower does nothing.
    void showerRests(int code) {
        stage::Sprite* mask = code == 3 ? spa->mask1Sprite : spa->mask2Sprite;
        pick(spa->item(code));
        moveTo(mask->position() + Vec2{100, -200});
        // Resting takes 47 frames to wash a mask off; 50 leaves a small margin.
        harness.frames(50);
        harness.up({0, 0});
        harness.frames(1);
    }
    // The towel works 200 above the finger, so the finger passes 200 below each drop. Dry drops do
    // not count, so the matching shower has to run first. The loop stops as soon as the finished
    // job takes the towel away.
    void towelDrops(int code) {
        pick(spa->item(code));
        for (int k = 0; k < Spa_View::kDropCount && toolNumber(spa->selectedTool) == code; ++k)
            moveTo(spa->drops[static_cast<size_t>(k)]->position() - Vec2{0, 200});
        harness.up({0, 0});
        harness.frames(1);
    }
    // Here `slice` is the picture on the tray and `eye` the slice on the face, which stays scaled
    // to 0 until one is laid there. The finger stops kToolLift below the eye because the carried
    // picture hangs that far above it.
    void laySlice(stage::Sprite* slice, stage::Sprite* eye) {
        pick(slice);
        moveTo(eye->position() - Vec2{0, Spa_View::kToolLift});
        harness.up({0, 0});
    }
    // The rinse works 100 left of and 200 below the finger. With the finger at +50, +150 from the
    // left slice, that point comes to -50, -50 from it, which is within the rinse's reach. The
    // left slice must be on the eye.
    void rinse() {
        pick(spa->item(8));
        moveTo(spa->cucumberLeft->position() + Vec2{50, 150});
        harness.up({0, 0});
        harness.frames(1);
    }
    // Rubs the middle of mask 1's place with the steamer, whose working point is 150 above the
    // finger, or with tool 12 or 13, which work 50 above. Stepping one point right and back gives
    // each move a length, and a hundred of them in one drag finish the job.
    void rub(int code) {
        const Vec2 finger = spa->mask1Sprite->position() - (code == 9 ? Vec2{0, 150} : Vec2{0, 50});
        pick(spa->item(code));
        for (int k = 0; k < 100 && toolNumber(spa->selectedTool) == code; ++k)
            moveTo(finger + Vec2{static_cast<float>(k % 2), 0});
        harness.up({0, 0});
        harness.frames(1);
    }
    // The tool works 109 left of and 80 above the finger, so the finger goes 109 right of and 80
    // below each pimple. The half second at the end lets the last pop play out.
    void popPimples() {
        pick(spa->item(10));
        for (const auto& pimple : spa->pimples)
            moveTo(pimple->position() - Vec2{-109, 80});
        harness.up({0, 0});
        harness.advance(0.5);
    }
    // The tweezers work 80 left of and 60 above the finger. They take at most one hair every 0.3
    // s, so without the 0.35 s wait after each hair the next one would be passed over.
    void pluckHairs() {
        pick(spa->item(11));
        for (const auto& hair : spa->browHairs) {
            moveTo(hair->position() - Vec2{-80, 60});
            harness.advance(0.35);
        }
        harness.up({0, 0});
        harness.frames(1);
    }
    // Counts the particle systems now in the scene that were made from the given file. The lookup
    // by type name is what makes the cast hold.
    size_t effectsOf(const std::string& plist) const {
        size_t n = 0;
        for (stage::Node* node : harness.findByType("ParticleSystem"))
            if (static_cast<stage::ParticleSystem*>(node)->fileName() == plist)
                ++n;
        return n;
    }

    // Null until a scene is shown, and set again for each new one; a pointer kept from an earlier
    // scene must not be used.
    Spa_View* spa = nullptr;
};

// Drawn for real, so that the canvas can be read back.
class SpaDrawingTest : public DrawnFor<SpaTest> {};

// ---- the first two seconds ---------------------------------------------------

TEST_F(SpaTest, TouchesAndBackDoNothingForTwoSecondsThenWork) {
    enterSpa(false);
    // The tap and the back key come 1.5 s in, and the check follows at 1.8 s, still inside the
    // wait.
    harness.advance(1.5);
    harness.tap(onScreen(spa->nextArrow));
    harness.back();
    harness.advance(0.3);
    EXPECT_EQ(spa->page(), 0);
    EXPECT_EQ(harness.sceneName(), "Spa_View");

    harness.advance(0.3);
    // About 2.1 s in. That this tap turns the page also shows that the earlier back key was
    // dropped and not just delayed, since leaving would have switched touches off.
    harness.tap(onScreen(spa->nextArrow));
    EXPECT_EQ(spa->page(), 1);
}

// The two seconds show as a clock over the panel, which fills up and pops
// when the tools are ready; a touch meanwhile gets the not-yet.
TEST_F(SpaTest, TheTwoSecondsShowAsAClockAndATouchMeanwhileGetsANotYet) {
    enterSpa(false);
    const stage::Node* clock = spa->entryRest.clock();
    ASSERT_NE(clock, nullptr);
    harness.frames(1);
    EXPECT_TRUE(stage::qa::Harness::isShown(clock));
    // Heights grow upwards, so a smaller y means lower on the screen.
    EXPECT_LT(clock->position().y, spa->mask1Sprite->position().y)
        << "over the panel, not the face";
    harness.advance(1.5);
    harness.tap(onScreen(spa->item(1)));
    EXPECT_EQ(effectsNamed(RestCue::kNotYetSound), 1u);
    EXPECT_EQ(spa->selectedTool, SpaTool::None);
    // 1.5 s and 0.6 s make 2.1 s, just past the end of the wait.
    harness.advance(0.6);
    EXPECT_FALSE(spa->entryRest.resting()) << "ready at 2 s";
    harness.advance(0.3);
    EXPECT_FALSE(stage::qa::Harness::isShown(clock)) << "and its clock has popped";
    pick(spa->item(1));
    EXPECT_EQ(spa->selectedTool, SpaTool::FaceMask);
    // Still the one from the early touch: picking a tool once the wait is over adds no second
    // not-yet sound.
    EXPECT_EQ(effectsNamed(RestCue::kNotYetSound), 1u);
}

TEST_F(SpaTest, TheLevelSelectsEighthThumbnailOpensTheSpa) {
    launch();
    // The unlock key counts levels from 1 and `thumbs` from 0, so key 8 and thumbs[7] belong to
    // the same level.
    harness.settings().setBool(shaadi::videoUnlockKey(8), true);
    show(LevelScreen::createScene());
    auto* levels = static_cast<LevelScreen*>(harness.layer());
    harness.advance(1.1);
    harness.tap(onScreen(levels->thumbs[7]));
    harness.advance(1.2);
    EXPECT_EQ(harness.sceneName(), "Spa_View");
}

TEST_F(SpaTest, BackStopsEverySoundThenFadesToTheLevelSelect) {
    enterSpa();
    pick(spa->item(4));
    moveTo({400, 500});
    moveTo({420, 500});
    ASSERT_EQ(effectsNamed("blush.mp3"), 1u);
    // Read before the back key, so that the id looked for afterwards is that of the sound that was
    // playing.
    const uint32_t blush = spa->soundId;
    harness.back();
    const auto& stopped = harness.audio().state().effectsStopped;
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), blush), stopped.end());
    // Touches are switched off at once, before the fade, so nothing can be picked or tapped while
    // the scene leaves.
    EXPECT_FALSE(director().eventDispatcher().isEnabled());
    harness.advance(1.1);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}

// ---- layout and ambient animations ---------------------------------------------------

TEST_F(SpaTest, TheLayoutFollowsTheWindowsShape) {
    launch();
    // Kept so that it can be put back at the end, since the loop changes the director's design
    // size.
    const stage::Size design = director().visibleSize();
    struct Case {
        stage::Size window;
        Vec2 centre;
        Vec2 menu;
        float layerScaleX, layerScaleY;
    };
    // A tall and a wide window. The centre is half of each side, as 768 x 1024 gives 384, 512. The
    // menu button stands at x 60 and 70 above the window's height, 1024 + 70 = 1094 and 768 + 70 =
    // 838, in the layer's own space. The layer is squeezed to 0.8 along the longer side only.
    for (Case c : {Case{{768, 1024}, {384, 512}, {60, 1094}, 1, 0.8f},
                   Case{{1024, 768}, {512, 384}, {60, 838}, 0.8f, 1}}) {
        // Set before the scene is created, because the positions checked below follow from this
        // size.
        director().setDesignResolution(c.window);
        show(Spa_View::createScene());
        spa = static_cast<Spa_View*>(harness.layer());
        const std::string window = std::to_string(static_cast<int>(c.window.width)) + " wide";
        EXPECT_EQ(spa->bgSprite->position(), c.centre) << window;
        EXPECT_FLOAT_EQ(spa->bgSprite->scaleY(), 1.25f) << window;
        EXPECT_EQ(spa->revealCanvas->position(), c.centre) << window;
        EXPECT_EQ(spa->revealCanvas->contentSize(), c.window) << window;
        EXPECT_EQ(spa->menuButton->position(), c.menu) << window;
        EXPECT_FLOAT_EQ(spa->scaleX(), c.layerScaleX) << window;
        EXPECT_FLOAT_EQ(spa->scaleY(), c.layerScaleY) << window;
    }
    // Reached also when a check in the loop fails, since EXPECT does not leave the test.
    director().setDesignResolution(design);
}

TEST_F(SpaTest, TheBlinkKeepsOnePauseForTheWholeVisit) {
    // Does not wait out the two seconds: the first blink is timed from the start of the visit, and
    // with a pause of 2 s it would already be over.
    enterSpa(false);
    const double pause = spa->blinkInterval();
    EXPECT_TRUE(pause == 2 || pause == 3 || pause == 4) << pause;
    const double frame = stage::qa::Harness::kStep;
    // The moments the eyes close, watched frame by frame over at least five blinks.
    std::vector<double> closings;
    bool shut = false;
    const double start = harness.time();
    // 24.6 s. The slowest cycle is 4 s of pause and 0.05 s with the eyes shut, which puts the
    // fifth closing at 20.2 s, so five fit whatever pause was drawn.
    while (harness.time() - start < 6 * 4.1) {
        harness.frames(1);
        // Notes only the frame in which the eyes go from open to shut; the frames they stay shut
        // add nothing.
        if (spa->blinkSprite->isVisible() && !shut)
            closings.push_back(harness.time() - start);
        shut = spa->blinkSprite->isVisible();
    }
    ASSERT_GE(closings.size(), 5u);
    EXPECT_NEAR(closings[0], pause, 2 * frame);
    // The first closing comes after the pause alone, later ones after the pause and the 0.05 s the
    // eyes were shut. With a pause of 2 s the closings fall at about 2, 4.05 and 6.1 s.
    for (size_t k = 1; k < closings.size(); ++k)
        EXPECT_NEAR(closings[k] - closings[k - 1], pause + 0.05, 2 * frame) << "blink " << k;
}

TEST_F(SpaTest, EachDropKeepsItsOwnTwoDelays) {
    enterSpa(false);
    const double frame = stage::qa::Harness::kStep;
    std::vector<std::vector<double>> hidings(Spa_View::kDropCount);
    // All drops watched over the same frames.
    std::vector<bool> was(Spa_View::kDropCount, true);
    const double start = harness.time();
    // Long enough for four hidings of the slowest drop: with both delays at 1 s a cycle takes 2.8
    // s, and the hidings come at 1.8, 4.6, 7.4 and 10.2 s.
    while (harness.time() - start < 12) {
        harness.frames(1);
        for (size_t k = 0; k < Spa_View::kDropCount; ++k) {
            const bool now = spa->drops[k]->isVisible();
            // A drop counts as hidden in the frame its visibility goes from on to off, which marks
            // the end of a fall.
            if (was[k] && !now)
                hidings[k].push_back(harness.time() - start);
            was[k] = now;
        }
    }
    std::vector<long> cycles;
    for (size_t k = 0; k < Spa_View::kDropCount; ++k) {
        const std::vector<double>& h = hidings[k];
        ASSERT_GE(h.size(), 4u) << "drop " << k;
        // First delay, then the 0.8 s fall; a cycle is both delays and the fall.
        const double before = h[0] - 0.8;
        const double cycle = h[1] - h[0];
        // If a drop first hides at 1.4 s and again at 3.7 s, the delay before the fall is 0.6 s,
        // the cycle 2.3 s, and 2.3 - 0.8 - 0.6 leaves 0.9 s after it.
        const double after = cycle - 0.8 - before;
        EXPECT_TRUE(before > 0.4 - 2 * frame && before < 1.0 + 2 * frame) << k << ": " << before;
        // One frame more of tolerance than above: this value works out as h[1] - 2 * h[0], so an
        // error in the first measured moment counts twice.
        EXPECT_TRUE(after > 0.4 - 3 * frame && after < 1.0 + 3 * frame) << k << ": " << after;
        for (size_t n = 2; n < h.size(); ++n)
            EXPECT_NEAR(h[n] - h[n - 1], cycle, 2 * frame) << "drop " << k << " cycle " << n;
        // Rounded to hundredths of a second, 2.3 s becoming 230, so that cycles can be compared as
        // whole numbers.
        cycles.push_back(std::lround(cycle * 100));
    }
    std::ranges::sort(cycles);
    // unique only drops equal neighbours, hence the sort before it. It returns the leftover tail,
    // so the distance from the beginning to the tail's start is the number of different cycles, of
    // which there must be at least four.
    EXPECT_GT(std::ranges::unique(cycles).begin() - cycles.begin(), 3) << "drops of their own";
}

// ---- the panel -----------------------------------------------------------------

TEST_F(SpaTest, DimmedArrowsAreIgnoredAndAQuickDoubleTapTurnsOnePage) {
    enterSpa();
    harness.tap(onScreen(spa->prevArrow));
    EXPECT_EQ(spa->page(), 0);

    harness.tap(onScreen(spa->nextArrow));
    harness.advance(0.1);
    // Only 0.1 s after the first tap, so the panel is still busy with the turn and ignores it;
    // turnTo waits 0.25 s for the same reason.
    harness.tap(onScreen(spa->nextArrow));
    EXPECT_EQ(spa->page(), 1);
    EXPECT_EQ(spa->prevArrow->opacity(), 255);

    turnTo(4);
    // 150 is the dimmed look of an arrow that leads nowhere, 255 the look of one that works.
    EXPECT_EQ(spa->nextArrow->opacity(), 150);
    harness.tap(onScreen(spa->nextArrow));
    harness.advance(0.25);
    EXPECT_EQ(spa->page(), 4);
}

TEST_F(SpaTest, EachPageShowsItsOwnItems) {
    enterSpa();
    // The item numbers by page, with pages counted from 0. The pages are visited in rising order
    // because turnTo cannot go back.
    const std::vector<std::vector<int>> shown = {
        {1, 2, 3}, {4, 5, 6}, {7, 8}, {9, 10, 11}, {12, 13}};
    for (int page = 0; page < Spa_View::kPageCount; ++page) {
        turnTo(page);
        for (int k = 1; k <= Spa_View::kToolCount; ++k) {
            const bool expected = std::ranges::count(shown[static_cast<size_t>(page)], k) > 0;
            EXPECT_EQ(spa->item(k)->scaleX() == 1, expected) << "page " << page << " item " << k;
        }
    }
}

TEST_F(SpaTest, LeavingPageTwoTakesTheSlicesOffTheEyes) {
    enterSpa();
    turnTo(2);
    pick(spa->useItem4);
    moveTo(spa->cucumberLeft->position() - Vec2{0, Spa_View::kToolLift});
    harness.up({0, 0});
    ASSERT_EQ(spa->cucumberLeft->scaleX(), 1);
    EXPECT_EQ(spa->useItem4->scaleX(), 0);

    // Only one of the two slices is laid, so the job is unfinished when the page turns. The slice
    // leaves the eye and its picture returns to the tray, which lets the player start the pair
    // again.
    harness.tap(onScreen(spa->nextArrow));
    EXPECT_EQ(spa->cucumberLeft->scaleX(), 0);
    EXPECT_EQ(spa->useItem4->scaleX(), 1);
    EXPECT_EQ(spa->useItem3->scaleX(), 1);
}

TEST_F(SpaDrawingTest, LeavingAPageWithACapturedMaskHidesItAndClearsTheCanvas) {
    enterSpa();
    // Taking the tool up is enough to capture the mask and copy the face to the canvas; no stroke
    // is needed. Putting it back leaves the mask captured, so the page turn below meets a mask
    // nobody has painted.
    pick(spa->item(1));
    harness.up(onScreen(spa->item(1)));
    ASSERT_TRUE(spa->maskCaptured);
    ASSERT_TRUE(spa->mask1Sprite->isVisible());
    ASSERT_GT(spa->revealCanvas->pixelUnder({397, 482}).a, 0) << "the copy of the face";

    harness.tap(onScreen(spa->nextArrow));
    EXPECT_FALSE(spa->maskCaptured);
    EXPECT_FALSE(spa->mask1Sprite->isVisible());
    // The same point that held the copy of the face is now fully clear.
    EXPECT_EQ(spa->revealCanvas->pixelUnder({397, 482}).a, 0);
}

TEST_F(SpaTest, TheMenuButtonLeavesAfterItsPulse) {
    enterSpa();
    harness.tap(onScreen(spa->menuButton));
    // Touches stop at the tap itself and not when the pulse ends, so the tap on the arrow 0.3 s
    // later has no effect.
    EXPECT_FALSE(director().eventDispatcher().isEnabled());
    harness.advance(0.3);
    harness.tap(onScreen(spa->nextArrow));
    EXPECT_EQ(spa->page(), 0) << "no touch during the pulse";
    harness.advance(1.3);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}

// ---- picking and putting back ---------------------------------------------------

TEST_F(SpaTest, APickedToolHidesItsPanelNodeUntilReleased) {
    enterSpa();
    struct Case {
        int code;
        int page;
    };
    // Tools whose whole panel node is hidden while they are in hand. They are listed by rising
    // page, since turnTo only goes forward.
    for (Case c : {Case{2, 0}, Case{3, 0}, Case{5, 1}, Case{6, 1}, Case{8, 2}, Case{9, 3},
                   Case{10, 3}, Case{11, 3}}) {
        turnTo(c.page);
        pick(spa->item(c.code));
        EXPECT_EQ(toolNumber(spa->selectedTool), c.code);
        // Stops the test if no tool was taken up, before the panel node is judged.
        ASSERT_TRUE(spa->tool.inHand());
        EXPECT_EQ(spa->item(c.code)->scaleX(), 0) << c.code;
        harness.up(onScreen(spa->item(c.code)));
        EXPECT_EQ(spa->item(c.code)->scaleX(), 1) << c.code;
        EXPECT_EQ(toolNumber(spa->selectedTool), 0);
        harness.frames(1);
    }
}

TEST_F(SpaTest, PickingToolOneAgainWhileTheMaskIsCapturedLeavesItsPicture) {
    enterSpa();
    pick(spa->item(1));
    EXPECT_EQ(spa->useItem1->scaleX(), 0);
    harness.up(onScreen(spa->item(1)));
    EXPECT_EQ(spa->useItem1->scaleX(), 1);
    // Putting the tool back did not end the capture. With the mask still captured, this second
    // pick takes the tool in hand but does not hide its picture, unlike the first.
    pick(spa->item(1));
    EXPECT_EQ(toolNumber(spa->selectedTool), 1);
    EXPECT_EQ(spa->useItem1->scaleX(), 1);
}

TEST_F(SpaTest, TheToolFollowsFiftyAboveTheFinger) {
    enterSpa();
    pick(spa->item(2));
    moveTo({300, 500});
    // The finger at height 500 carries the picture at 550. Half a point of tolerance covers
    // rounding on the way through screen coordinates.
    EXPECT_NEAR(spa->tool.picture()->position().x, 300, 0.5);
    EXPECT_NEAR(spa->tool.picture()->position().y, 550, 0.5);
}

TEST_F(SpaTest, AReleasedOrCancelledToolStopsItsSoundAndGoesBackAtOnce) {
    enterSpa();
    for (bool cancelled : {false, true}) {
        pick(spa->item(3));
        moveTo({400, 300});
        // Read while the tool is in hand; the check after the release looks for this very sound
        // among the stopped ones.
        const uint32_t id = spa->soundId;
        ASSERT_NE(id, 0u);
        if (cancelled) {
            // A cancel is handed straight to the dispatcher as a touch built here. Both of its
            // locations are the same point, so it carries no movement of its own.
            stage::Touch touch;
            touch.locationInView = touch.previousLocationInView =
                harness.toView(fromLayer({400, 300}));
            director().eventDispatcher().touchCancelled(touch);
        } else {
            harness.up(fromLayer({400, 300}));
        }
        const auto& stopped = harness.audio().state().effectsStopped;
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), id), stopped.end()) << cancelled;
        EXPECT_EQ(spa->numberOfRunningActions(), 0u);
        EXPECT_EQ(toolNumber(spa->selectedTool), 0);
        EXPECT_EQ(spa->item(3)->scaleX(), 1);
        harness.frames(1);
    }
    // One for the released drag and one for the cancelled one. A wait left over from the first
    // drag would have kept the second one silent.
    EXPECT_EQ(effectsNamed("shower.mp3"), 2u) << "the next drag starts the sound again";
}

TEST_F(SpaTest, AToolSoundIsNotRestartedWithinItsWait) {
    enterSpa();
    struct Case {
        int code;
        const char* sound;
        double wait;
    };
    // The shower first, while no mask is captured for it to wash off; the
    // mask brush well above the markers.
    for (Case c : {Case{3, "shower.mp3", 4.6}, Case{1, "blush.mp3", 1.0}}) {
        pick(spa->item(c.code));
        moveTo({400, 300});
        // For the shower, 4.5 s after its sound began a move starts no second one; 0.2 s later, at
        // 4.7 s, the wait of 4.6 s is over and the next move does.
        harness.advance(c.wait - 0.1);
        moveTo({402, 300});
        EXPECT_EQ(effectsNamed(c.sound), 1u) << c.sound;
        harness.advance(0.2);
        moveTo({404, 300});
        EXPECT_EQ(effectsNamed(c.sound), 2u) << c.sound;
        harness.up({0, 0});
        harness.frames(1);
    }
}

// ---- the masks ------------------------------------------------------------------

TEST_F(SpaTest, TheBrushCoversMarkersWhereTheFingerIsInTheLayerPlusTheOffset) {
    enterSpa();
    pick(spa->item(1));
    // The brush of mask 1 works 50 above the finger; marker 1 stands 40 above check point 1.
    const Vec2 marker = spa->painter.markers()[0]->position();
    // Arrives one point to the right first, so that the step onto the marker is a real move.
    moveTo(marker - Vec2{0, 50} + Vec2{1, 0});
    moveTo(marker - Vec2{0, 50});
    EXPECT_EQ(spa->painter.markers()[0]->scaleX(), 0);
    EXPECT_NEAR(spa->painter.lastStamp().x, marker.x, 1);
    EXPECT_NEAR(spa->painter.lastStamp().y, marker.y, 1);
    // Compared with the markers actually covered and not with 1, because the brush also counts the
    // ones it passes on its way from the panel.
    EXPECT_EQ(spa->painter.collected(), static_cast<int>(coveredMarkers()));
}

// A fast scribble of the face mask's brush, its moves far apart, counts
// everywhere the brush went: over the whole face it finishes the mask, over
// the half nearer the chin it leaves the other half to do.
TEST_F(SpaTest, AFastScribbleOfTheMaskCountsAllAlongItsPath) {
    const Vec2 finger{0, 50}; // the finger, from the brush of mask 1
    for (float step : {80.0f, 100.0f, 160.0f}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " apart");
        // Each round opens the spa anew, so no marker painted in an earlier round helps this one.
        for (bool whole : {true, false}) {
            enterSpa();
            const std::vector<stage::Sprite*> markers(spa->painter.markers().begin(),
                                                      spa->painter.markers().begin() +
                                                          Spa_View::kMarkerCount);
            std::vector<Vec2> at;
            for (stage::Sprite* m : markers)
                at.push_back(m->position());
            // The smallest rectangle around the markers. Heights grow upwards from its origin, so
            // halving the height below keeps the lower half, by the chin.
            stage::Rect area = boundsOf(at);
            if (!whole)
                area.size.height /= 2;
            pick(spa->item(1));
            // Out left of every marker, then the scribble.
            const float aside = area.minX() - 60;
            // Starts 60 left of and 200 below the markers, so that the way from the panel does not
            // run over them. The path itself counts, and a marker caught on the way would spoil
            // the check of the half scribble.
            moveTo(Vec2{aside, area.minY() - 200} - finger);
            for (Vec2 p : scribble(area, step, 60))
                moveTo(p - finger);
            EXPECT_EQ(spa->stageDone[1], whole);
            // Once a mask is finished its markers are free again for the next round, so their
            // scale no longer tells where the brush went.
            if (whole)
                continue;
            // The brush reaches 40 points beyond its last row.
            for (stage::Sprite* m : markers)
                EXPECT_EQ(m->scaleX() == 0, m->position().y <= area.maxY() + 40)
                    << m->position().x << ", " << m->position().y;
        }
    }
}

TEST_F(SpaTest, AZeroLengthMoveDrawsNothing) {
    enterSpa();
    pick(spa->item(1));
    const Vec2 parked = spa->painter.lastStamp();
    // The finger already rests on this point since the pick, so the move has no length; the last
    // stamp must stay where the pick left it.
    harness.move(onScreen(spa->item(1)));
    EXPECT_EQ(spa->painter.lastStamp(), parked);
    EXPECT_EQ(coveredMarkers(), 0u);
}

TEST_F(SpaDrawingTest, TheCanvasIsErasedWhereTheBrushWent) {
    enterSpa();
    pick(spa->item(1));
    // A finger position. The brush works 50 above it, so the pixel that has to clear lies at 390,
    // 610.
    const Vec2 face{390, 560};
    EXPECT_GT(spa->revealCanvas->pixelUnder({390, 610}).a, 0) << "the copy of the face";
    moveTo(face + Vec2{10, 0});
    moveTo(face);
    EXPECT_EQ(spa->revealCanvas->pixelUnder({390, 610}).a, 0);
    EXPECT_GT(spa->revealCanvas->pixelUnder({390, 300}).a, 0) << "far from the brush";
}

TEST_F(SpaDrawingTest, TheBrushErasesUnderItselfAlsoWhileTheSceneMakesRoomForTheBanner) {
    enterSpa();
    stage::Node* scene = spa->parent();
    // Squeezes the whole scene while the layer keeps its own 0.8, so together heights on screen
    // are 0.8 x 0.89 = 0.712 of the layer's. The stamp must still land at the brush's place in the
    // layer.
    scene->setScaleY(0.89f);
    pick(spa->item(1));
    // High on the forehead, where a stamp drawn squeezed would land up to 60 points lower.
    const Vec2 brush{390, 720};
    ASSERT_GT(spa->revealCanvas->pixelUnder({390, 720}).a, 0) << "the copy of the face";
    moveTo(brush - Vec2{0, 50} + Vec2{10, 0});
    // A fresh copy of the face, without the stroke from the panel up to here.
    spa->setMask();
    moveTo(brush - Vec2{0, 50});
    // The erased run of the column through the brush is centred on it.
    int lowest = -1;
    // With `lowest`, holds the first and last cleared row found in the column; -1 means none yet.
    // Were rows 680 to 760 cleared, the middle would be 720, the height of the brush.
    int highest = -1;
    for (int y = 560; y <= 870; ++y) {
        if (spa->revealCanvas->pixelUnder({390, static_cast<float>(y)}).a == 0) {
            lowest = lowest < 0 ? y : lowest;
            highest = y;
        }
    }
    ASSERT_GE(lowest, 0) << "nothing erased";
    EXPECT_NEAR((lowest + highest) / 2.0, brush.y, 3);
    // Drawing the stamp must leave the scales of both layer and scene as they were.
    EXPECT_FLOAT_EQ(spa->scaleY(), 0.8f);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.89f);
}

TEST_F(SpaDrawingTest, TwentyFourCoveredMarkersFinishEachMask) {
    enterSpa();
    struct Case {
        int code;
        Vec2 offset;
        // The blemish that the finished mask takes off the face: the dirt for tool 1, the injury
        // for tool 4.
        stage::Sprite* Spa_View::*removed;
    };
    for (Case c :
         {Case{1, {0, 50}, &Spa_View::dirtSprite}, Case{4, {-25, 105}, &Spa_View::injurySprite}}) {
        turnTo(c.code == 1 ? 0 : 1);
        pick(spa->item(c.code));
        // The same strokes as in paintMask, but the finger stays down until the checks are made,
        // so they show what finishing does by itself, without a release.
        for (int k = 0; k < Spa_View::kMarkerCount && toolNumber(spa->selectedTool) == c.code;
             ++k) {
            const Vec2 marker = spa->painter.markers()[static_cast<size_t>(k)]->position();
            moveTo(marker - c.offset + Vec2{0.5f, 0});
            moveTo(marker - c.offset);
        }
        EXPECT_TRUE(spa->stageDone[static_cast<size_t>(c.code)]) << c.code;
        EXPECT_EQ((spa->*c.removed)->scaleX(), 0) << c.code;
        EXPECT_EQ(toolNumber(spa->selectedTool), 0);
        // A finished mask stays captured, because the shower still has to wash it off.
        EXPECT_TRUE(spa->maskCaptured);
        EXPECT_EQ(spa->revealCanvas->pixelUnder({390, 610}).a, 0);
        harness.up({0, 0});
        harness.frames(1);
    }
    EXPECT_EQ(effectsNamed("particle 1.mp3"), 2u);
}

TEST_F(SpaTest, LiftingTheBrushKeepsThePaintedMarkers) {
    enterSpa();
    pick(spa->item(1));
    const Vec2 marker = spa->painter.markers()[4]->position();
    moveTo(marker - Vec2{0, 50} + Vec2{1, 0});
    moveTo(marker - Vec2{0, 50});
    const size_t covered = coveredMarkers();
    // Without a covered marker the comparison after the second pick would hold for nothing.
    ASSERT_GT(covered, 0u);
    harness.up(fromLayer(marker));
    // Taking up the same brush again carries on with the earlier count instead of starting a new
    // one.
    pick(spa->item(1));
    EXPECT_EQ(coveredMarkers(), covered);
    EXPECT_EQ(spa->painter.collected(), static_cast<int>(covered));
}

// ---- shower and towel -------------------------------------------------------------

TEST_F(SpaTest, TheShowerDoesNothingBeforeAMaskIsCaptured) {
    enterSpa();
    pick(spa->item(3));
    moveTo({480, 450});
    // Longer than the 47 frames a wash takes, so a shower that ignored the missing mask would
    // show. Its sound plays all the same.
    harness.frames(60);
    EXPECT_EQ(spa->drops[0]->opacity(), 0);
    EXPECT_EQ(effectsNamed("shower.mp3"), 1u);
}

TEST_F(SpaTest, TheRestingShowerWashesTheMaskOffIn47FramesAndRecordsTheJob) {
    enterSpa();
    pick(spa->item(1));
    harness.up(onScreen(spa->item(1)));
    pick(spa->item(3));
    // The probe, 100 left of and 200 above the finger, over the mask's middle.
    moveTo(spa->mask1Sprite->position() + Vec2{100, -200});
    // Checked on both sides of the limit: after 45 frames the mask is still there and the shower
    // in hand, after 47 both are gone.
    harness.frames(45);
    EXPECT_TRUE(spa->mask1Sprite->isVisible());
    EXPECT_EQ(toolNumber(spa->selectedTool), 3);
    harness.frames(2);
    EXPECT_FALSE(spa->mask1Sprite->isVisible());
    // The wash fades the mask away, then hides it and sets it back to full opacity, so that the
    // next mask captured starts out solid.
    EXPECT_EQ(spa->mask1Sprite->opacity(), 255);
    EXPECT_FALSE(spa->maskCaptured);
    EXPECT_EQ(toolNumber(spa->selectedTool), 0);
    EXPECT_TRUE(spa->stageDone[3]);
    // The resting shower leaves the drops wet, which is what lets the towel dry them.
    EXPECT_EQ(spa->drops[0]->opacity(), 255);
    EXPECT_EQ(spa->item(3)->scaleX(), 1);
    EXPECT_EQ(effectsNamed("particle 1.mp3"), 1u);
}

TEST_F(SpaTest, TheMovingShowerTakesOneAMoveAndFinishesTheJobAtFive) {
    enterSpa();
    pick(spa->item(1));
    harness.up(onScreen(spa->item(1)));
    pick(spa->item(3));
    // Many moves between two frames: only the moves wash.
    const Vec2 over = spa->mask1Sprite->position() + Vec2{100, -200};
    for (int k = 0; k < 249; ++k)
        moveTo(over + Vec2{static_cast<float>(k % 2), 0});
    // Each move takes 1 off the mask's 255, so 249 moves leave 6. The next one brings it to 5,
    // where the job counts as done.
    EXPECT_EQ(spa->mask1Sprite->opacity(), 6);
    ASSERT_EQ(toolNumber(spa->selectedTool), 3);
    // Kept before the last move, which ends the job and stops this sound.
    const uint32_t shower = spa->soundId;

    moveTo(over);
    EXPECT_FALSE(spa->mask1Sprite->isVisible());
    EXPECT_EQ(spa->mask1Sprite->opacity(), 255);
    EXPECT_FALSE(spa->maskCaptured);
    EXPECT_TRUE(spa->stageDone[3]);
    EXPECT_EQ(toolNumber(spa->selectedTool), 0);
    EXPECT_EQ(spa->item(3)->scaleX(), 1);
    EXPECT_EQ(spa->drops[0]->opacity(), 0) << "moves do not wet the face";
    const auto& stopped = harness.audio().state().effectsStopped;
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), shower), stopped.end());
}

TEST_F(SpaTest, TheTowelDriesOnlyWetDropsAlsoInTheHiddenPartOfTheirCycle) {
    enterSpa();
    pick(spa->item(2));
    moveTo(spa->drops[0]->position() - Vec2{0, 200});
    EXPECT_FALSE(spa->stageDone[2]) << "dry drops cannot be dried";
    harness.up({0, 0});

    for (stage::Sprite* drop : spa->drops)
        if (drop) {
            // Wets the drops by hand, without a shower, and hides them as in the pause of their
            // falling cycle. The towel must go by opacity and not by visibility.
            drop->setOpacity(255);
            drop->setVisible(false);
        }
    pick(spa->item(2));
    for (int k = 0; k < Spa_View::kDropCount && toolNumber(spa->selectedTool) == 2; ++k)
        moveTo(spa->drops[static_cast<size_t>(k)]->position() - Vec2{0, 200});
    EXPECT_TRUE(spa->stageDone[2]);
    EXPECT_EQ(spa->drops[14]->opacity(), 0);
    EXPECT_EQ(spa->item(2)->scaleX(), 1);
}

// ---- eyes -----------------------------------------------------------------------------

TEST_F(SpaTest, SlicesGoToAFreeEyeWithinFortyLeftFirst) {
    enterSpa();
    turnTo(2);
    pick(spa->useItem3);
    // The carried slice sits 50 above the finger, so this puts it level with the right eye and 41
    // to the side.
    moveTo(spa->cucumberRight->position() - Vec2{0, 50} + Vec2{41, 0});
    EXPECT_EQ(spa->cucumberRight->scaleX(), 0) << "41 away is out of reach";
    // 40 across and 40 up is more than 56 in a straight line, yet it is accepted: the reach is
    // measured on each axis separately and forms a square.
    moveTo(spa->cucumberLeft->position() - Vec2{0, 50} + Vec2{40, 40});
    EXPECT_EQ(spa->cucumberLeft->scaleX(), 1);
    // The slice leaves the hand as soon as it is laid, before the finger is lifted.
    EXPECT_FALSE(spa->tool.inHand());
    harness.up({0, 0});
    EXPECT_EQ(spa->useItem3->scaleX(), 0) << "its picture stays off the tray";

    pick(spa->useItem4);
    moveTo(spa->cucumberLeft->position() - Vec2{0, 50});
    EXPECT_TRUE(spa->tool.inHand()) << "the left eye carries a slice already";
    harness.up({0, 0});
    EXPECT_EQ(spa->useItem4->scaleX(), 1);
}

TEST_F(SpaTest, TheRinseNeedsTheLeftSlice) {
    enterSpa();
    turnTo(2);
    pick(spa->useItem3);
    moveTo(spa->cucumberRight->position() - Vec2{0, 50});
    harness.up({0, 0});
    ASSERT_EQ(spa->cucumberRight->scaleX(), 1);

    pick(spa->item(8));
    // A point 50 left of and 50 below the right slice. Both tries below hold the finger 100 right
    // of and 200 above it, so the rinse works on the same spot and only the left slice makes the
    // difference.
    const Vec2 underRight = spa->cucumberRight->position() - Vec2{50, 50};
    moveTo(underRight - Vec2{-100, -200});
    EXPECT_FALSE(spa->stageDone[8]);
    harness.up({0, 0});

    pick(spa->useItem4);
    moveTo(spa->cucumberLeft->position() - Vec2{0, 50});
    harness.up({0, 0});
    // Job 7 is done once both eyes carry a slice, in whichever order they were laid.
    EXPECT_TRUE(spa->stageDone[7]);
    pick(spa->item(8));
    moveTo(underRight + Vec2{100, 200});
    EXPECT_TRUE(spa->stageDone[8]);
    EXPECT_EQ(spa->eyeDirtLeft->scaleX(), 0);
    // The rinse ends the use of the slices, so the picture is back on its tray.
    EXPECT_EQ(spa->useItem4->scaleX(), 1);
}

// The rinse works 100 left of and 200 below the finger (the rule); its
// picture hangs so that the spray comes out right there.
TEST_F(SpaTest, TheRinsesSprayShowsWhereItWorks) {
    enterSpa();
    turnTo(2);
    laySlice(spa->useItem4, spa->cucumberLeft);
    laySlice(spa->useItem3, spa->cucumberRight);
    ASSERT_TRUE(spa->stageDone[7]);
    pick(spa->item(8));
    moveTo({600, 900});
    ASSERT_NE(spa->toolParticle, nullptr);
    // The spray hangs from a parent of its own, so its position goes out to the screen and back
    // into the layer's space before it is compared with the probe.
    auto sprayAt = [this] {
        return spa->convertToNodeSpace(
            spa->toolParticle->parent()->convertToWorldSpace(spa->toolParticle->position()));
    };
    EXPECT_NEAR(sprayAt().distance(spa->probeSprite->position()), 0, 1);
    EXPECT_FALSE(spa->stageDone[8]);
    // Just beside the left slice's square nothing happens; the spray on it rinses.
    const Vec2 beside = spa->cucumberLeft->position() + Vec2{10, 10};
    moveTo(beside - Vec2{-100, -200});
    EXPECT_NEAR(sprayAt().distance(beside), 0, 1);
    EXPECT_FALSE(spa->stageDone[8]);
    moveTo(spa->cucumberLeft->position() + Vec2{-40, -40} - Vec2{-100, -200});
    EXPECT_TRUE(spa->stageDone[8]);
    harness.up({0, 0});
}

// ---- skin and brows -------------------------------------------------------------------

TEST_F(SpaTest, RubbingToolsNeedAHundredMovesInOneDrag) {
    enterSpa();
    struct Case {
        int code;
        int page;
        Vec2 probeOffset;
    };
    for (Case c : {Case{9, 3, {0, 150}}, Case{12, 4, {0, 50}}, Case{13, 4, {0, 50}}}) {
        turnTo(c.page);
        const Vec2 finger = spa->mask1Sprite->position() - c.probeOffset;
        pick(spa->item(c.code));
        // One move short of the hundred. The release sets the count back to 0, so these 99 must
        // not help the next drag, which needs its own full hundred.
        for (int k = 0; k < 99; ++k)
            moveTo(finger + Vec2{static_cast<float>(k % 2), 0});
        harness.up({0, 0});
        EXPECT_FALSE(spa->stageDone[static_cast<size_t>(c.code)]) << c.code;
        EXPECT_EQ(spa->progressCount, 0);
        harness.frames(1);
        pick(spa->item(c.code));
        for (int k = 0; k < 100; ++k)
            moveTo(finger + Vec2{static_cast<float>(k % 2), 0});
        EXPECT_TRUE(spa->stageDone[static_cast<size_t>(c.code)]) << c.code;
        // The panel node is back; a glowing tool's picture stays off its
        // tray until the tool is next released.
        EXPECT_EQ(spa->item(c.code)->scaleX(), 1) << "tool " << c.code << " is back on the panel";
        harness.up({0, 0});
        harness.frames(1);
        // The steamer has no separate tray picture to check here.
        if (c.code != 9) {
            stage::Sprite* picture = c.code == 12 ? spa->useItem5 : spa->useItem6;
            EXPECT_EQ(picture->scaleX(), 0) << c.code;
            // The tray can be picked although its picture is away, and it is the release that
            // follows which brings the picture back.
            pick(spa->item(c.code));
            EXPECT_EQ(toolNumber(spa->selectedTool), c.code) << "the tray can be picked again";
            harness.up({0, 0});
            EXPECT_EQ(picture->scaleX(), 1) << c.code;
            harness.frames(1);
        }
    }
}

// The steamer and the glowing tools leave their mark on the face: it grows
// with the rubs, fades if the drag ends early, and stays once the job is done.
TEST_F(SpaTest, RubbingToolsLeaveTheirResultOnTheFace) {
    enterSpa();
    struct Case {
        int code;
        int page;
        Vec2 probeOffset;
        // The sprite on the face that shows how far the tool's job has come.
        stage::Sprite* Spa_View::*result;
    };
    for (Case c :
         {Case{9, 3, {0, 150}, &Spa_View::steamedFace}, Case{12, 4, {0, 50}, &Spa_View::creamGlow},
          Case{13, 4, {0, 50}, &Spa_View::serumSparkle}}) {
        SCOPED_TRACE(c.code);
        turnTo(c.page);
        stage::Sprite* result = spa->*c.result;
        EXPECT_EQ(result->opacity(), 0);
        const Vec2 finger = spa->mask1Sprite->position() - c.probeOffset;
        pick(spa->item(c.code));
        for (int k = 0; k < 60; ++k)
            moveTo(finger + Vec2{static_cast<float>(k % 2), 0});
        // Sixty rubs of a hundred: the look must be clearly there but not yet complete.
        EXPECT_GT(result->opacity(), 60) << "the face shows the rubs as they come";
        EXPECT_LT(result->opacity(), 255);
        harness.up({0, 0});
        // Time for the look to fade out after the release.
        harness.advance(0.4);
        EXPECT_EQ(result->opacity(), 0) << "let go early, the count and its look are gone";
        pick(spa->item(c.code));
        for (int k = 0; k < 100; ++k)
            moveTo(finger + Vec2{static_cast<float>(k % 2), 0});
        ASSERT_TRUE(spa->stageDone[static_cast<size_t>(c.code)]);
        harness.up({0, 0});
        harness.advance(0.4);
        EXPECT_EQ(result->opacity(), 255) << "the result stays on the face";
        // Rubbed again and let go early, the finished result stays.
        pick(spa->item(c.code));
        moveTo(finger);
        moveTo(finger + Vec2{1, 0});
        harness.up({0, 0});
        harness.advance(0.4);
        EXPECT_EQ(result->opacity(), 255);
    }
}

// A glowing tool's picture stays off its tray after the job until the tool
// is next released (the rule); meanwhile the slot shows it faded, with its tick.
TEST_F(SpaTest, AFinishedToolWhosePictureStaysAwayLeavesItFadedOnItsSlot) {
    enterSpa();
    turnTo(4);
    // The name check below makes sure that this slot is the one of tool 12's picture, useItem5.
    stage::Sprite* ghost = spa->trayGhosts[2];
    EXPECT_EQ(ghost->imageName(), spa->useItem5->imageName());
    EXPECT_FALSE(stage::qa::Harness::isShown(ghost));
    const Vec2 finger = spa->mask1Sprite->position() - Vec2{0, 50};
    pick(spa->item(12));
    harness.frames(1);
    EXPECT_FALSE(stage::qa::Harness::isShown(ghost)) << "the tool in hand is not left behind";
    for (int k = 0; k < 100; ++k)
        moveTo(finger + Vec2{static_cast<float>(k % 2), 0});
    harness.frames(1);
    EXPECT_EQ(spa->useItem5->scaleX(), 0) << "the rule stays";
    EXPECT_TRUE(stage::qa::Harness::isShown(ghost));
    EXPECT_LT(ghost->opacity(), 255);
    EXPECT_NE(spa->item(12)->childByName(guidance::kTickName), nullptr);
    harness.up({0, 0});
    pick(spa->item(12));
    harness.up({0, 0});
    harness.frames(1);
    EXPECT_EQ(spa->useItem5->scaleX(), 1);
    EXPECT_FALSE(stage::qa::Harness::isShown(ghost)) << "the picture itself is back";
}

TEST_F(SpaTest, PimplesPopOnceAndTheJobFinishesAfterASteamerRelease) {
    enterSpa();
    turnTo(3);
    const Vec2 probe{-109, 80};
    pick(spa->item(10));
    for (int k = 0; k < 3; ++k)
        moveTo(spa->pimples[static_cast<size_t>(k)]->position() - probe);
    // One point further on the third pimple, which is still in its pop. The count must stay at 3.
    moveTo(spa->pimples[2]->position() - probe + Vec2{1, 0});
    EXPECT_EQ(spa->progressCount, 3) << "an animating pimple is not popped twice";
    harness.up({0, 0});
    harness.frames(1);

    pick(spa->item(9));
    moveTo(spa->mask1Sprite->position() - Vec2{0, 150});
    harness.up({0, 0});
    // Letting go of the steamer clears the count the tools share, although three pimples are
    // already gone.
    ASSERT_EQ(spa->progressCount, 0);
    harness.advance(0.5);

    pick(spa->item(10));
    // Only four more pops, and the job still finishes, so its end must not hang on the shared
    // count alone: that restarted at 0 and would stop at 4 of 7.
    for (int k = 3; k < 7; ++k)
        moveTo(spa->pimples[static_cast<size_t>(k)]->position() - probe);
    EXPECT_TRUE(spa->stageDone[10]);
    harness.advance(0.5);
    EXPECT_TRUE(std::ranges::all_of(spa->pimples, [](const auto& p) { return p->scaleX() == 0; }));
}

TEST_F(SpaTest, TweezersPluckAtMostOneHairEveryThreeTenths) {
    enterSpa();
    turnTo(3);
    const Vec2 probe{-80, 60};
    pick(spa->item(11));
    moveTo(spa->browHairs[0]->position() - probe);
    // Right after the first pluck, within the 0.3 s, so this hair stays although the tweezers are
    // on it.
    moveTo(spa->browHairs[1]->position() - probe);
    EXPECT_EQ(spa->browHairs[0]->scaleX(), 0);
    EXPECT_EQ(spa->browHairs[1]->scaleX(), 1);
    harness.advance(0.35);
    // The finger already stands at this hair, so it shifts by one point to make a move that
    // counts.
    moveTo(spa->browHairs[1]->position() - probe + Vec2{1, 0});
    EXPECT_EQ(spa->browHairs[1]->scaleX(), 0);
    for (size_t k = 2; k < spa->browHairs.size(); ++k) {
        harness.advance(0.35);
        moveTo(spa->browHairs[k]->position() - probe);
    }
    EXPECT_TRUE(spa->stageDone[11]);
}

// ---- the whole visit ------------------------------------------------------------------

TEST_F(SpaDrawingTest, AllThirteenJobsInOneVisitGiveThePhaseCompleteBurstOnceAtTheFinger) {
    enterSpa();
    // On the first two pages the order is fixed: the mask has to be on before the shower can wash
    // it off, and the shower wets the drops for the towel.
    paintMask(1);
    showerRests(3);
    towelDrops(2);
    turnTo(1);
    paintMask(4);
    showerRests(6);
    towelDrops(5);
    turnTo(2);
    laySlice(spa->useItem4, spa->cucumberLeft);
    laySlice(spa->useItem3, spa->cucumberRight);
    rinse();
    turnTo(3);
    rub(9);
    popPimples();
    pluckHairs();
    turnTo(4);
    rub(12);
    for (int code = 1; code <= 12; ++code)
        EXPECT_TRUE(spa->stageDone[static_cast<size_t>(code)]) << "job " << code;
    // Twelve jobs are done and the burst has not come yet; it waits for the thirteenth.
    EXPECT_EQ(effectsNamed("PARTICLE.mp3"), 0u);

    const Vec2 finger = spa->mask1Sprite->position() - Vec2{0, 50};
    rub(13);
    EXPECT_EQ(effectsNamed("PARTICLE.mp3"), 1u);
    ASSERT_EQ(effectsOf("PhaseCompleteParticle.plist"), 1u);
    for (stage::Node* node : harness.findByType("ParticleSystem")) {
        if (static_cast<stage::ParticleSystem*>(node)->fileName() ==
            "PhaseCompleteParticle.plist") {
            // The hundredth move of the rub ends one point to the right of `finger`, which the
            // tolerance of 1.5 takes in.
            EXPECT_NEAR(node->position().distance(finger), 0, 1.5);
        }
    }

    rub(13);
    rub(12);
    EXPECT_EQ(effectsNamed("PARTICLE.mp3"), 1u);
    // One for each job's first completion; rubbing 13 and 12 again adds none, just as it brings no
    // second burst.
    EXPECT_EQ(effectsNamed("particle 1.mp3"), 13u);
}

// The brush counts all along its path: markers it passes after the one that
// finishes the mask count towards the next round, those before it do not.
TEST_F(SpaTest, MarkersUnderTheBrushAfterTheFinishingOneCountAgain) {
    enterSpa();
    pick(spa->item(1));
    const Vec2 finger{0, 50}; // the finger, from the brush of mask 1
    // Every marker but the tenth, the brush kept out of the tenth's reach:
    // it goes round the tenth far off, and reaches in to each other marker
    // along the line from the tenth and back out.
    const Vec2 tenth = spa->painter.markers()[9]->position();
    // Far enough from the tenth marker that a brush on this circle, which reaches 40, cannot touch
    // it.
    constexpr float kFarOff = 200;
    float angle = 0;
    const auto ring = [&](float a) { return tenth + Vec2{std::cos(a), std::sin(a)} * kFarOff; };
    // Walks round the circle in steps of at most 0.15 radians, about 30 points. A straight jump
    // between distant angles would cut across the circle and could run over the tenth marker.
    const auto goRoundTo = [&](float target) {
        for (; std::abs(target - angle) > 0.15f; angle += target > angle ? 0.15f : -0.15f)
            moveTo(ring(angle) - finger);
        angle = target;
        moveTo(ring(angle) - finger);
    };
    moveTo(ring(angle) - finger);
    // 39 is just within the brush's reach of 40 on each axis. Taken on the side facing away from
    // the tenth, it covers the marker while staying as far from the tenth as it can.
    auto away = [](float d) { return d < 0 ? -39.0f : 39.0f; };
    for (size_t k = 0; k < Spa_View::kMarkerCount; ++k) {
        if (k == 9)
            continue;
        const Vec2 m = spa->painter.markers()[k]->position();
        const Vec2 brush = m + Vec2{away(m.x - tenth.x), away(m.y - tenth.y)};
        goRoundTo(std::atan2(brush.y - tenth.y, brush.x - tenth.x));
        moveTo(brush - finger);
        // Back out along the line it came in by, so that the walk to the next marker starts on the
        // circle again.
        moveTo(ring(angle) - finger);
    }
    // All but the tenth of the 24, so the next marker covered for the first time finishes the
    // mask.
    ASSERT_EQ(spa->painter.collected(), 23);
    ASSERT_EQ(spa->painter.markers()[9]->scaleX(), 1);

    // In from the right, level with marker 22, onto the tenth (markers
    // counted from 1): 20 and 21 are passed only before the tenth finishes
    // the mask and stay uncounted; 9, 22, 23, 24 and the tenth itself are
    // within reach of the stamps after it: they count towards the next round.
    goRoundTo(0);
    const Vec2 end{352, 545};
    moveTo(Vec2{tenth.x + kFarOff, end.y} - finger);
    // One single move, so that the finishing marker is met in the middle of a path and the stamps
    // before and after it can be told apart.
    moveTo(end - finger);
    EXPECT_TRUE(spa->stageDone[1]);
    // Indexes count from 0, so 19 and 20 are markers 20 and 21, and the list below is markers 9,
    // 10, 22, 23 and 24.
    for (size_t k : {19u, 20u})
        EXPECT_EQ(spa->painter.markers()[k]->scaleX(), 1) << k;
    for (size_t k : {8u, 9u, 21u, 22u, 23u})
        EXPECT_EQ(spa->painter.markers()[k]->scaleX(), 0) << k;
    // The finished round cleared its count, and only the five markers met after it are in the new
    // one.
    EXPECT_EQ(spa->painter.collected(), 5);
}
