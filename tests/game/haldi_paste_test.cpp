// The haldi paste: the bottle, the small bowl of haldi and the spoon, in turn.

#include "ActivityTest.h"
#include "app/GameState.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/menus/LevelScreen.h"
#include "services/Settings.h"

#include <string>

using namespace shaadi;
using stage::Vec2;

class HaldiPasteTest : public ActivityTest<Haldi_View> {
protected:
    Haldi_View* enter() { return haldi = enterScreen(); }

    // Picks tool k and drags it until its picture touches the mouth of the bowl.
    void useTool(int k) {
        harness.down(onScreen(haldi->toolNode(k)));
        harness.move(fromLayer({300, 500}));
        harness.move(fromLayer({441, 738}));
        harness.up(fromLayer({441, 738}));
    }
    size_t shownWithImage(const std::string& image) const {
        return harness.allByImage(image).size();
    }

    Haldi_View* haldi = nullptr;
};

TEST_F(HaldiPasteTest, TheLevelSelectsFifthThumbnailOpensItOnceUnlocked) {
    launch();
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
        EXPECT_EQ(haldi->toolNode(k)->opacity(), shaadi::kDimmedOpacity);
        harness.up(onScreen(haldi->toolNode(k)));
    }
    harness.down(onScreen(haldi->bottle));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kBottle);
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
    harness.down(fromLayer({300, 450}));
    harness.move(fromLayer({441, 738}));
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
    EXPECT_GT(haldi->bgSprite->numberOfRunningActions(), 0u);
}

TEST_F(HaldiPasteTest, TheBottlePoursThreeDropsThenTheSmallBowlCanBeUsed) {
    enter();
    useTool(Haldi_View::kBottle);
    harness.advance(0.25);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -65);
    EXPECT_EQ(haldi->usedTool->position(), Vec2(549, 726));
    EXPECT_EQ(shownWithImage("Spa Water Drops.png"), 1u) << "the first drop falls at once";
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
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(shownWithImage("Haldi_Animiona_" + std::to_string(frame) + ".png"), 1u) << frame;
        harness.advance(0.2);
    }
    harness.advance(0.25);
    EXPECT_EQ(shownWithImage("Haldi_Animiona_5.png"), 0u);
    EXPECT_TRUE(haldi->haldiBowl->isVisible());
    EXPECT_EQ(haldi->usedTool->position(), Haldi_View::toolHome(Haldi_View::kHaldiBowl));
    EXPECT_EQ(haldi->spoon->opacity(), 255);

    harness.advance(1.1);
    harness.down(onScreen(haldi->spoon));
    ASSERT_EQ(haldi->selectedTool, Haldi_View::kSpoon);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -45) << "the tilt the pouring left";
    harness.move(fromLayer({441, 738}));
    harness.advance(0.25);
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
        useTool(Haldi_View::kBottle);
        harness.advance(3.6);
        useTool(Haldi_View::kHaldiBowl);
        harness.advance(2.6);
        useTool(Haldi_View::kSpoon);
        harness.advance(2.9);
        harness.tap(onScreen(haldi->menuButton));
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
        harness.tap(onScreen(haldi->menuButton));
        harness.advance(0.5 + 0.2 + 0.1);
        EXPECT_TRUE(haldi->spoon->isVisible());
        EXPECT_EQ(haldi->usedTool->localZOrder(), Haldi_View::kSpoonLeavingZ);
        harness.advance(kFadeEnd);
        EXPECT_EQ(harness.sceneName(), "Boy_haldi");
    }
}

TEST_F(HaldiPasteTest, AToolInHandThroughACancelledTouchIsDraggedByTheNextOne) {
    enter();
    harness.down(onScreen(haldi->bottle));
    harness.move(fromLayer({300, 450}));
    // Going to the background cancels the touch.
    harness.background();
    harness.foreground();
    EXPECT_TRUE(harness.logged("touch cancelled"));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kBottle);
    harness.down(fromLayer({200, 600}));
    harness.move(fromLayer({441, 738}));
    EXPECT_EQ(haldi->selectedTool, Haldi_View::kNoTool) << "the bottle's step started";
    harness.advance(0.25);
    EXPECT_FLOAT_EQ(haldi->usedTool->rotation(), -65);
}

TEST_F(HaldiPasteTest, TheMenuButtonAndBackLeadToTheLevelSelect) {
    enter();
    expectLeavingButton(haldi->menuButton, 1.0, "LevelScreen");
    enter();
    expectBackLeadsTo("LevelScreen");
}
