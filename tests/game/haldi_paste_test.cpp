// The haldi paste: the bottle, the small bowl of haldi and the spoon, in turn.

#include "ActivityTest.h"
#include "app/GameState.h"
#include "app/mechanics/RestCue.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/menus/LevelScreen.h"
#include "services/Settings.h"

#include <string>

using namespace shaadi;
using stage::Vec2;

// Makes the haldi paste by dragging three tools to the bowl in a fixed order and checks what each
// step shows, locks and unlocks. A step starts as soon as the dragged tool touches the bowl, not
// when the finger lifts, and wakes the next tool before its own lock ends. The tests therefore
// advance the clock by exact amounts, and most of the numbers are sums of waits since the step
// began. The fixture holds the screen last entered and the helpers that run one step or the whole
// sequence.
class HaldiPasteTest : public ActivityTest<Haldi_View> {
protected:
    Haldi_View* enter() { return haldi = enterScreen(); }

    // Picks tool k and drags it until its picture touches the mouth of the bowl.
    void useTool(int k) {
        // The press picks the tool only if it is its turn and no lock holds; otherwise the moves
        // that follow drag nothing. Wait out the previous step before calling this.
        harness.down(onScreen(haldi->toolNode(k)));
        harness.move(fromLayer({300, 500}));
        harness.move(fromLayer({441, 738}));
        // The step is already running when the finger lifts, so this release does not send the
        // tool gliding home.
        harness.up(fromLayer({441, 738}));
    }
    // The bottle's and the small bowl's steps, each waited out, then the spoon.
    void useAllThreeTools() {
        useTool(Haldi_View::kBottle);
        // The bottle's lock lasts 3.5 s; a shorter wait would leave the small bowl unpicked and
        // the rest of the sequence would not run.
        harness.advance(3.6);
        useTool(Haldi_View::kHaldiBowl);
        harness.advance(2.6);
        // No time passes after this, so callers count their seconds from the start of the
        // stirring.
        useTool(Haldi_View::kSpoon);
    }
    // A running total: tests note it before a touch and compare afterwards.
    size_t notYets() const { return effectsNamed(RestCue::kNotYetSound); }
    // Asks for the clock on each call instead of keeping it, because it goes away when the lock
    // ends.
    bool clockShown() const {
        const stage::Node* clock = haldi->stepRest.clock();
        return stage::qa::Harness::isShown(clock);
    }
    size_t shownWithImage(const std::string& image) const {
        return harness.allByImage(image).size();
    }

    Haldi_View* haldi = nullptr;
};

TEST_F(HaldiPasteTest, TheLevelSelectsFifthThumbnailOpensItOnceUnlocked) {
    launch();
    // The unlock keys count from 1 and the thumbnails from 0, so key 5 belongs to thumbs[4]. It is
    // set before the level select is created.
    harness.settings().setBool(videoUnlockKey(5), true);
    show(LevelScreen::createScene());
    auto* hub = static_cast<LevelScreen*>(harness.layer());
    harness.advance(0.5);
    harness.tap(onScreen(hub->thumbs[4]));
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "Haldi_View");
}

TEST_F(HaldiPasteTest, AtFirstOnlyTheBottleCanBePicked) {
    enter();
    for (int k : {Haldi_View::kHaldiBowl, Haldi_View::kSpoon}) {
        harness.down(onScreen(haldi->toolNode(k)));
        EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool) << k;
        EXPECT_TRUE(haldi->toolNode(k)->isVisible());
        // A refused tool stays on the shelf and keeps its dimmed look.
        EXPECT_EQ(haldi->toolNode(k)->opacity(), shaadi::kDimmedOpacity);
        harness.up(onScreen(haldi->toolNode(k)));
    }
    harness.down(onScreen(haldi->bottle));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kBottle);
    // Picking swaps pictures: the one on the shelf hides, and a shared sprite for the tool in use
    // takes over at the finger.
    EXPECT_FALSE(haldi->bottle->isVisible());
    EXPECT_TRUE(haldi->usedTool->isVisible());
    EXPECT_EQ(haldi->usedTool->imageName(), "Haldi_Use_Bottle.png");
    EXPECT_EQ(haldi->usedTool->position(), haldi->touchPoint);
}

// Let go short of the bowl, a tool glides home and can be picked again; it
// is out of the hand at once, so a new touch cannot drag it on its way.
TEST_F(HaldiPasteTest, AToolReleasedShortOfTheBowlGlidesHome) {
    enter();
    harness.down(onScreen(haldi->bottle));
    harness.move(fromLayer({300, 450}));
    harness.up(fromLayer({300, 450}));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool);
    // A second touch takes hold where the bottle was let go and moves to the bowl. If the bottle
    // were still in the hand, this would start its step.
    harness.down(fromLayer({300, 450}));
    harness.move(fromLayer({441, 738}));
    // One frame only, so that the bottle is still on its 0.2 s way home when its place is
    // compared.
    harness.frames(1);
    EXPECT_NE(haldi->usedTool->position(), Vec2(441, 738)) << "the gliding bottle is not dragged";
    harness.up(fromLayer({441, 738}));
    EXPECT_EQ(haldi->haldiBowl->opacity(), shaadi::kDimmedOpacity) << "no step ran";

    harness.advance(0.2);
    EXPECT_TRUE(haldi->bottle->isVisible());
    EXPECT_FALSE(haldi->usedTool->isVisible());
    EXPECT_EQ(haldi->usedTool->position(), Haldi_View::toolHome(Haldi_View::kBottle));
    useTool(Haldi_View::kBottle);
    EXPECT_EQ(haldi->bottle->isVisible(), false) << "picked again, and its step runs";
    // The step's sequence runs on the background sprite, so its actions show that the pouring has
    // begun.
    EXPECT_GT(haldi->bgSprite->numberOfRunningActions(), 0u);
}

TEST_F(HaldiPasteTest, TheBottlePoursThreeDropsThenTheSmallBowlCanBeUsed) {
    enter();
    useTool(Haldi_View::kBottle);
    harness.advance(0.25);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -65);
    EXPECT_EQ(haldi->usedTool->position(), Vec2(549, 726));
    EXPECT_EQ(shownWithImage("Spa Water Drops.png"), 1u) << "the first drop falls at once";
    // Now 1.25 s into the step. The first drop is still there, so the count is two.
    harness.advance(1.0);
    EXPECT_EQ(shownWithImage("Spa Water Drops.png"), 2u);
    harness.advance(1.0);
    // Home at 2.4 s: the bottle shows, the tilt is undone, the next tool wakes.
    EXPECT_FALSE(haldi->bottle->isVisible());
    harness.advance(0.25);
    EXPECT_TRUE(haldi->bottle->isVisible());
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), 0);
    EXPECT_EQ(haldi->haldiBowl->opacity(), 255);
    EXPECT_EQ(harness.allByImage("Spa Water Drops.png").size(), 0u);

    // Touches wait out the bottle's 3.5 s.
    harness.advance(0.9);
    // 3.4 s into the step (2.5 and 0.9): the small bowl already looks usable, but the lock has 0.1
    // s to go. The next wait makes it 3.6 s and the same press works.
    harness.down(onScreen(haldi->haldiBowl));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool);
    harness.up(onScreen(haldi->haldiBowl));
    harness.advance(0.2);
    harness.down(onScreen(haldi->haldiBowl));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kHaldiBowl);
}

TEST_F(HaldiPasteTest, TheSmallBowlPoursInFiveFramesAndTheSpoonIsStirredAtItsTilt) {
    enter();
    useTool(Haldi_View::kBottle);
    harness.advance(3.6);
    useTool(Haldi_View::kHaldiBowl);
    harness.advance(0.25);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -45);
    // The checks fall at 0.25, 0.45, 0.65, 0.85 and 1.05 s, one for each picture of the pouring.
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(shownWithImage("Haldi_Animiona_" + std::to_string(frame) + ".png"), 1u) << frame;
        harness.advance(0.2);
    }
    harness.advance(0.25);
    EXPECT_EQ(shownWithImage("Haldi_Animiona_5.png"), 0u);
    EXPECT_TRUE(haldi->haldiBowl->isVisible());
    EXPECT_EQ(haldi->usedTool->position(), Haldi_View::toolHome(Haldi_View::kHaldiBowl));
    EXPECT_EQ(haldi->spoon->opacity(), 255);

    // 1.5 s have passed since the pouring began; this makes 2.6, by which time the spoon can be
    // picked.
    harness.advance(1.1);
    harness.down(onScreen(haldi->spoon));
    ASSERT_EQ(haldi->selectedTool, Haldi_View::kSpoon);
    // Unlike the bottle's tilt, which is undone on its way home, this one stays on the shared
    // sprite and the spoon inherits it.
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -45) << "the tilt the pouring left";
    harness.move(fromLayer({441, 738}));
    harness.advance(0.25);
    // The bowl's front is raised above the spoon, so that the spoon dips behind the rim.
    EXPECT_EQ(haldi->bowlUp->localZOrder(), Haldi_View::kBowlFrontOverSpoonZ);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -45);
    harness.advance(1.0);
    EXPECT_GT(haldi->bowlPaste->scale(), 0.99f) << "the paste grew in the bowl";
}

// The stirring's own lock lasts 3 s of its 9: the menu button then leaves,
// abandoning the paste; once the stirring ends nothing interrupts the hand-over.
TEST_F(HaldiPasteTest, TheStirringLocksTheMenuForThreeSecondsThenTheHandOverForGood) {
    for (bool leaveMidway : {true, false}) {
        SCOPED_TRACE(leaveMidway);
        enter();
        useAllThreeTools();
        // 0.1 s before the lock ends, so the tap must be ignored.
        harness.advance(2.9);
        harness.tap(onScreen(haldi->menuButton));
        // Time enough for a tap that counted to leave the screen. It also carries the clock past 3
        // s, so the next tap on the menu works.
        harness.advance(1 + kFadeEnd);
        ASSERT_EQ(harness.sceneName(), "Haldi_View") << "locked for 3 s";
        if (leaveMidway) {
            harness.tap(onScreen(haldi->menuButton));
            harness.advance(1 + kFadeEnd);
            EXPECT_EQ(harness.sceneName(), "LevelScreen");
            continue;
        }
        // The stirring ends 9.2 s in; the spoon rises, goes home, and the groom follows.
        harness.advance(9.3 - 2.9 - 2.1);
        // About 9.3 s in, just after the stirring: the menu is locked again, and the groom's
        // screen at the end shows that this tap did nothing.
        harness.tap(onScreen(haldi->menuButton));
        // The spoon's rise, its way home and a small margin.
        harness.advance(0.5 + 0.2 + 0.1);
        EXPECT_TRUE(haldi->spoon->isVisible());
        EXPECT_EQ(haldi->usedTool->localZOrder(), Haldi_View::kSpoonLeavingZ);
        harness.advance(Haldi_View::kPasteMoment + kFadeEnd);
        EXPECT_EQ(harness.sceneName(), "Boy_haldi");
    }
}

// ---- what the player sees of each step ---------------------------------------------

TEST_F(HaldiPasteTest, TheBowlHoldsTheRoseWaterThenTheTurmeric) {
    enter();
    EXPECT_EQ(haldi->roseWater->opacity(), 0) << "an empty bowl at first";
    EXPECT_EQ(haldi->turmeric->opacity(), 0);
    useTool(Haldi_View::kBottle);
    harness.advance(2.5);
    EXPECT_EQ(haldi->roseWater->opacity(), 255) << "the rose water shows in the bowl";
    EXPECT_EQ(haldi->turmeric->opacity(), 0);
    // With the 2.5 s before it this makes 3.6, just past the bottle's lock. The 2.0 and 0.6 around
    // the turmeric's check likewise add up to the 2.6 s of the small bowl.
    harness.advance(1.1);
    useTool(Haldi_View::kHaldiBowl);
    harness.advance(2.0);
    EXPECT_EQ(haldi->turmeric->opacity(), 255) << "and the turmeric on it";
    harness.advance(0.6);
    useTool(Haldi_View::kSpoon);
    harness.advance(1.1);
    EXPECT_GT(haldi->bowlPaste->scale(), 0.99f) << "the paste grows over them while stirring";
}

TEST_F(HaldiPasteTest, AStepsLockShowsOnTheNextToolAndAToolOutOfTurnSaysNotYet) {
    enter();
    // The spoon first, as a child would: it shakes its head with the knock.
    size_t knocks = notYets();
    harness.tap(onScreen(haldi->spoon));
    EXPECT_EQ(notYets(), knocks + 1);
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool) << "the rule stays: the bottle first";
    // Three frames in, the shake is under way; half a second later it must have ended upright.
    harness.frames(3);
    EXPECT_NE(haldi->spoon->rotation(), 0);
    harness.advance(0.5);
    EXPECT_EQ(haldi->spoon->rotation(), 0);

    // The bottle's step: the clock stands on the small bowl for its 3.5 s.
    useTool(Haldi_View::kBottle);
    harness.frames(1);
    ASSERT_TRUE(clockShown());
    // The clock stands on the tool that comes next, not on the one in use.
    EXPECT_LT(haldi->stepRest.clock()->position().distance(haldi->haldiBowl->position()), 100);
    // The small bowl woke at 2.4 s but the lock runs to 3.5, so a press in between is refused with
    // the knock.
    harness.advance(2.6);
    knocks = notYets();
    harness.down(onScreen(haldi->haldiBowl));
    EXPECT_EQ(notYets(), knocks + 1) << "usable-looking, but the step's lock still holds";
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool);
    harness.up(onScreen(haldi->haldiBowl));
    // 0.9 s completes the 3.5 s, and 0.3 s lets the clock finish its pop.
    harness.advance(0.9 + 0.3);
    EXPECT_FALSE(clockShown()) << "the clock pops when the lock is over";
    knocks = notYets();
    harness.down(onScreen(haldi->haldiBowl));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kHaldiBowl);
    EXPECT_EQ(notYets(), knocks);
}

TEST_F(HaldiPasteTest, TheFinishedPasteHasItsMomentBeforeTheGroom) {
    enter();
    useAllThreeTools();
    harness.advance(9.0);
    // Noted before the stirring ends, so that only the chime of the finished paste adds to it.
    const size_t chimes = effectsNamed("particle 1.mp3");
    // Stirring 9.2 s, the spoon out 0.5 s and home 0.2 s: then the paste shines.
    harness.advance(0.2 + 0.5 + 0.25);
    ASSERT_TRUE(haldi->spoon->isVisible()) << "the spoon is home";
    EXPECT_EQ(effectsNamed("particle 1.mp3"), chimes + 1);
    // The moment begins at 9.9 s and the clock stands at 9.95, so this stops 0.35 s before its
    // end. The 0.4 s below then passes the end by 0.05, and the fade follows.
    harness.advance(Haldi_View::kPasteMoment - 0.4);
    EXPECT_EQ(harness.sceneName(), "Haldi_View") << "the paste's moment";
    EXPECT_EQ(haldi->roseWater->opacity(), 0) << "only the paste in the bowl";
    harness.advance(0.4 + kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "Boy_haldi");
}

TEST_F(HaldiPasteTest, AToolInHandThroughACancelledTouchIsDraggedByTheNextOne) {
    enter();
    harness.down(onScreen(haldi->bottle));
    harness.move(fromLayer({300, 450}));
    // Going to the background cancels the touch.
    harness.background();
    harness.foreground();
    EXPECT_TRUE(harness.logged("touch cancelled"));
    // A cancelled touch is not a release: the bottle stays selected and does not glide home.
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kBottle);
    // The new touch lands away from the bottle and still drags it, since a tool in hand follows
    // whichever touch comes next.
    harness.down(fromLayer({200, 600}));
    harness.move(fromLayer({441, 738}));
    // The selection empties during the move, with the finger still down, because reaching the bowl
    // starts the step.
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool) << "the bottle's step started";
    harness.advance(0.25);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -65);
}

TEST_F(HaldiPasteTest, TheMenuButtonAndBackLeadToTheLevelSelect) {
    enter();
    expectLeavingButton(haldi->menuButton, 1.0, "LevelScreen");
    // The menu button has already led away, so the back key is tried on a new screen.
    enter();
    expectBackLeadsTo("LevelScreen");
}
