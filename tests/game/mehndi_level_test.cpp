// The mehndi level select: hand or foot.

#include "ActivityTest.h"
#include "app/GameState.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "services/Audio.h"

#include <algorithm>

using namespace shaadi;
using stage::Vec2;

// Drives the level select by taps and keys on a simulated clock, then checks which scene comes up
// and which limb it shows. The choice travels through the global choise_mhedi_View: a level button
// sets it at the tap, and the mehndi scene that opens after the fade shows the limb it names.
// Tests call enter() first, since it fills the pointer they read the buttons from.
class MehdiLevelTest : public ActivityTest<MehdiLevelScreen> {
protected:
    MehdiLevelScreen* enter() { return levels = enterScreen(); }

    MehdiLevelScreen* levels = nullptr;
};

TEST_F(MehdiLevelTest, TheLevelSelectsThirdThumbnailOpensIt) {
    launch();
    show(LevelScreen::createScene());
    auto* hub = static_cast<LevelScreen*>(harness.layer());
    harness.advance(0.5);
    harness.tap(onScreen(hub->thumbs[2]));
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "MehdiLevelScreen");
}

// The background fills the screen while the rest keeps its shape in 80 % of it.
TEST_F(MehdiLevelTest, TheTallScreenSqueezesAllButTheBackground) {
    enter();
    EXPECT_FLOAT_EQ(levels->scaleY(), 0.8f);
    // The two scales cancel out: 0.8 * 1.25 = 1, so the background keeps its full height.
    EXPECT_FLOAT_EQ(levels->bgSprite->scaleY(), 1.25f);
    EXPECT_EQ(levels->menuButton->position(), Vec2(60, 964 + 120));
    // The position, 1084 in the layer's own space, lies beyond 1024, so only the box in world
    // space can show that the button is visible.
    const stage::Rect menu = stage::qa::Harness::worldBox(levels->menuButton);
    EXPECT_LE(menu.maxY(), 1024) << "the menu button stays on the screen";
}

TEST_F(MehdiLevelTest, EachLevelButtonPulsesAtItsOwnPace) {
    // -1 marks a button not yet seen growing; one that never grows keeps it and fails the range
    // check below.
    enter();
    // Each waits 1 to 3 s, then grows for 0.3 s; watched over one round.
    double grewAt[2] = {-1, -1};
    stage::Sprite* buttons[2] = {levels->level1Button, levels->level2Button};
    const double start = harness.time();
    while (harness.time() - start < 3.4) {
        harness.frames(1);
        for (int k = 0; k < 2; ++k)
            if (grewAt[k] < 0 && buttons[k]->scale() > 1.0f)
                grewAt[k] = harness.time() - start;
    }
    for (double at : grewAt)
        EXPECT_TRUE(at >= 1.0 && at <= 3.05) << at;
    EXPECT_NE(grewAt[0], grewAt[1]);
}

// Whatever the flag was, the level chosen decides the limb.
TEST_F(MehdiLevelTest, EachLevelOpensTheMehndiSceneWithItsLimb) {
    struct Case {
        int level;
        bool flagBefore;
        bool hand;
    };
    // The third case starts with the flag already true: a button that merely toggled it would pass
    // the first two and fail here.
    for (Case c : {Case{1, false, true}, Case{2, true, false}, Case{1, true, true}}) {
        SCOPED_TRACE(c.level);
        enter();
        choise_mhedi_View = c.flagBefore;
        harness.tap(onScreen(c.level == 1 ? levels->level1Button : levels->level2Button));
        EXPECT_EQ(choise_mhedi_View, c.hand);
        EXPECT_EQ(harness.audio().state().effectsPlayed.back().file, "particle 1.mp3");
        harness.advance(kFadeEnd);
        ASSERT_EQ(harness.sceneName(), "Lag_Mhedi");
        EXPECT_EQ(static_cast<Lag_Mhedi*>(harness.layer())->isHand(), c.hand);
    }
}

TEST_F(MehdiLevelTest, ASecondTouchWithinTheFadeIsIgnored) {
    enter();
    harness.tap(onScreen(levels->level2Button));
    harness.advance(0.3);
    harness.tap(onScreen(levels->level1Button));
    // Read before the fade ends, because an accepted second tap would have set the flag to true at
    // once.
    EXPECT_FALSE(choise_mhedi_View);
    harness.advance(kFadeEnd);
    EXPECT_FALSE(static_cast<Lag_Mhedi*>(harness.layer())->isHand());
}

TEST_F(MehdiLevelTest, TheMenuButtonAndBackLeadToTheLevelSelect) {
    enter();
    expectLeavingButton(levels->menuButton, 0.05, "LevelScreen");
    // The first exit has replaced the screen, so the back key needs a new one.
    enter();
    expectBackLeadsTo("LevelScreen");
}

TEST_F(MehdiLevelTest, OtherKeysDoNothing) {
    enter();
    harness.key(stage::KeyCode::Menu);
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "MehdiLevelScreen");
}
