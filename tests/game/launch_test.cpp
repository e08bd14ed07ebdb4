/*
 * Tests what the app sets up at launch, what a restart resets or keeps, and what going to the
 * background stops. The tests launch first, then change stored settings, shared variables or a
 * running action, and restart or pause the app to compare the state before and after. Stored
 * settings and shared variables are checked apart, because the first are written out with a flush
 * while the second live in the process and have to be set back by the launch itself.
 */
#include "GameTest.h"
#include "actions/Actions.h"
#include "app/GameState.h"
#include "services/Audio.h"
#include "services/Settings.h"

using namespace shaadi;

using shaadi::kAdScaleRatio;
using shaadi::kIsAdLoaded;
using shaadi::kPosterNo;

TEST_F(GameTest, LaunchSetsUpTheViewTheFirstSceneAndTheBanner) {
    launch();
    EXPECT_TRUE(director().hasView());
    EXPECT_EQ(director().visibleSize(), stage::Size(768, 1024));
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    EXPECT_FALSE(director().isDisplayingStats());
    ASSERT_NE(director().runningScene(), nullptr);
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 1.0f) << "the first scene at full height";
    EXPECT_EQ(java.methodsCalled(), std::vector<std::string>{"showAd"});
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(i5_Height, 120);

    const stage::SurfaceAttributes a = harness.app()->surfaceAttributes();
    EXPECT_EQ(std::vector<int>(
                  {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisamplingCount}),
              std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(GameTest, ASecondLaunchResetsTheLaunchSettingsButKeepsUnlockedLevels) {
    launch();
    stage::Settings& s = harness.settings();
    // Each of these three values differs from what a launch writes, so a reset that was skipped
    // would show.
    s.setInt(kPosterNo, 3);
    s.setFloat(kAdScaleRatio, 0.89f);
    s.setBool(kIsAdLoaded, true);
    s.setBool(shaadi::videoUnlockKey(6), true);
    s.flush();

    harness.restart();
    harness.frames(1);
    stage::Settings& after = harness.settings();
    EXPECT_EQ(after.getInt(kPosterNo), 0);
    EXPECT_FLOAT_EQ(after.getFloat(kAdScaleRatio), 1.0f);
    EXPECT_FALSE(after.getBool(kIsAdLoaded));
    EXPECT_TRUE(after.getBool(shaadi::videoUnlockKey(6)));
    // Level 7 was not unlocked above, so the kept key 6 is not just the answer for every level.
    EXPECT_FALSE(after.getBool(shaadi::videoUnlockKey(7)));
}

TEST_F(GameTest, ARestartBringsEverySharedVariableBackAndClearsTheBridesLook) {
    launch();
    // Pointers, so that one loop can read the variables themselves both before the changes and
    // after the restart.
    int32_t* look[] = {&Dress_M,  &Nose_Ring,  &Eye_Ring,  &Blush, &Eye_Sahdow, &eye_ball,
                       &Eye_Lash, &lips_stick, &Neck_Less, &Tikoo, &Hair};
    for (int32_t* v : look)
        EXPECT_EQ(*v, -1);
    Dress_M = 4;
    Hair = 2;
    Music = false;
    choise_mhedi_View = false;
    isPopupTap = true;
    ismainscreen = true;
    VedioADShow = true;
    Shafa_boy = 2;

    harness.restart();
    for (int32_t* v : look)
        EXPECT_EQ(*v, -1);
    EXPECT_TRUE(Music);
    EXPECT_TRUE(choise_mhedi_View);
    EXPECT_FALSE(isPopupTap);
    EXPECT_FALSE(ismainscreen);
    EXPECT_FALSE(VedioADShow);
    EXPECT_EQ(Shafa_boy, 0);
}

TEST_F(GameTest, BackgroundPausesTheLoopMusicAndEffectsAndForegroundResumesThem) {
    launch();
    harness.audio().playMusic("BackGroundSound.mp3", true);
    harness.audio().playEffect("tap.mp3");
    auto* node = harness.layer();
    node->runAction(stage::scaleTo(1.0, 2.0f));

    harness.background();
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(harness.audio().state().musicPaused);
    EXPECT_TRUE(harness.audio().state().effectsPaused);
    // Twice the length of the scaling: if the clock still ran, the node would be at full scale by
    // now.
    harness.advance(2.0);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);

    harness.foreground();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(harness.audio().state().musicPaused);
    EXPECT_FALSE(harness.audio().state().effectsPaused);
    EXPECT_TRUE(harness.audio().state().musicPlaying);
    // The action had made no progress when it was paused, so it needs its whole second again, and
    // a little more.
    harness.advance(1.1);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
}
