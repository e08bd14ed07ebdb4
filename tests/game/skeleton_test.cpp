/*
 * Drives the screens' shared behaviour through the harness: switching scenes with a fade, leaving
 * by Back or a menu button, holding touches off for a while, and scaling a scene's height by the
 * stored ad ratio. Each test launches the game, shows one of the small test screens, feeds it
 * taps, keys and elapsed time, then reads the scene's name, the screen's counters or the log. Time
 * moves only as far as a test advances it, so the order and length of the steps decide which delay
 * or fade is still running at each check.
 */
#include "GameTest.h"
#include "TestScreens.h"
#include "actions/Actions.h"
#include "app/GameState.h"
#include "runtime/Transition.h"
#include "services/Settings.h"

#include <algorithm>

using namespace shaadi;
using namespace shaadi::testscreens;

namespace {

// Counts every log line containing "ignored", whatever wrote it, so an expected count of 0 also
// means that no second scene change reached the director and was turned down there.
size_t ignoredSceneChanges(const stage::qa::Harness& h) {
    return static_cast<size_t>(
        std::count_if(h.logLines().begin(), h.logLines().end(),
                      [](const std::string& l) { return l.find("ignored") != std::string::npos; }));
}

} // namespace

class SkeletonTest : public GameTest {
protected:
    // The cast is unchecked and the pointer is not owned: it relies on the scene just shown being
    // the current one, and is for use while that screen lives.
    ActivityScreen* enterActivity() {
        launch();
        show(ActivityScreen::createScene());
        return static_cast<ActivityScreen*>(harness.layer());
    }
};

TEST_F(SkeletonTest, TheSceneSwitchGivesTheLeavingSceneFullHeightAndTheNewOneTheStoredRatio) {
    enterActivity();
    harness.settings().setFloat(shaadi::kAdScaleRatio, 0.89f);
    // Held by a reference so that its scale can still be read once the director has let go of it.
    // Its 0.89 is set by hand because the ratio was stored after this scene was shown.
    stage::RefPtr<stage::Scene> before(director().runningScene());
    before->setScaleY(0.89f);

    auto next = BackTarget::createScene();
    director().replaceScene(next, 1.0);
    // The change takes effect on the next frame; from then on the running scene is the fade, not
    // the target.
    harness.frames(1);
    // Kept past the fade's end, to look at it then.
    stage::RefPtr<stage::TransitionFade> fade(
        dynamic_cast<stage::TransitionFade*>(director().runningScene()));
    ASSERT_TRUE(fade);
    EXPECT_FLOAT_EQ(before->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(fade->scaleY(), 0.89f);

    harness.advance(1.0);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_FLOAT_EQ(next->scaleY(), 0.89f);
    EXPECT_FLOAT_EQ(fade->scaleY(), 1.0f);
}

TEST_F(SkeletonTest, BackTwiceStartsOneFadeEvenWhenTheDispatchComesBackOn) {
    enterActivity();
    harness.back();
    EXPECT_FALSE(director().eventDispatcher().isEnabled());
    // What a layer enabling the dispatch in its init would do meanwhile.
    director().eventDispatcher().setEnabled(true);
    harness.back();
    harness.frames(1);
    EXPECT_TRUE(harness.inTransition());
    harness.advance(1.0);
    EXPECT_EQ(harness.sceneName(), "BackTarget");
    // Zero shows that the second Back never asked for a change at all, even with the dispatch on
    // again.
    EXPECT_EQ(ignoredSceneChanges(harness), 0u);
}

TEST_F(SkeletonTest, AMenuTapThenBackWithinTheMenusDelayLeadsToTheMenusTargetOnly) {
    ActivityScreen* screen = enterActivity();
    harness.tap(ActivityScreen::kMenuAt);
    EXPECT_FALSE(director().eventDispatcher().isEnabled());
    harness.advance(0.1);
    director().eventDispatcher().setEnabled(true);
    harness.back();
    // A job finished by the same touch stops the layer's actions: the leave stays.
    screen->stopAllActions();
    // Now 0.1 + 0.35 = 0.45 s after the tap: the menu's delay is over and its fade is running,
    // which another 1.0 s completes.
    harness.advance(0.35);
    EXPECT_TRUE(harness.inTransition());
    harness.advance(1.0);
    EXPECT_EQ(harness.sceneName(), "MenuTarget");
    EXPECT_EQ(ignoredSceneChanges(harness), 0u);
}

// Two scene changes asked in the same frame (two timers ending together, a
// key and a touch): the first is taken, the second ignored and noted, with
// a fade or without.
TEST_F(SkeletonTest, ASecondSceneChangeAskedWhileOneIsPendingIsIgnored) {
    // Each pass launches afresh, so both requests are made from an ActivityScreen with no change
    // pending.
    for (double fade : {0.0, 1.0}) {
        SCOPED_TRACE(fade);
        launch();
        show(ActivityScreen::createScene());
        if (fade > 0) {
            director().replaceScene(MenuTarget::createScene(), fade);
            director().replaceScene(BackTarget::createScene(), fade);
        } else {
            director().replaceScene(MenuTarget::createScene());
            director().replaceScene(BackTarget::createScene());
        }
        EXPECT_TRUE(harness.logged("ignored: another change is under way"));
        harness.advance(fade + 0.1);
        EXPECT_EQ(harness.sceneName(), "MenuTarget");
    }
}

TEST_F(SkeletonTest, ALeavingSceneHearsNoMoreOfItsTouches) {
    ActivityScreen* screen = enterActivity();
    harness.down(ActivityScreen::kMenuAt);
    // With the dispatch back on, the silence that follows is the leaving screen's own doing, not
    // the dispatcher's.
    director().eventDispatcher().setEnabled(true);
    harness.move({300, 300});
    harness.up({300, 300});
    harness.tap({400, 400});
    EXPECT_EQ(screen->heard, std::vector<std::string>{"began"});
}

TEST_F(SkeletonTest, KeysOtherThanBackDoNothing) {
    enterActivity();
    harness.key(stage::KeyCode::Menu);
    harness.key(stage::KeyCode::Other);
    harness.advance(1.5);
    EXPECT_EQ(harness.sceneName(), "ActivityScreen");
    EXPECT_TRUE(director().eventDispatcher().isEnabled());
}

TEST_F(SkeletonTest, TheTouchGateClaimsAndIgnoresWholeTouchesWhileItsNodeRunsAnAction) {
    ActivityScreen* screen = enterActivity();
    screen->Touch_Method(1.0f);
    harness.down({400, 400});
    harness.move({410, 410});
    harness.up({410, 410});
    EXPECT_TRUE(screen->heard.empty());
    // The touch point still follows the finger while the gate is shut; only the screen's handlers
    // are spared.
    EXPECT_EQ(screen->touchPoint, stage::Vec2(410, 410));

    harness.advance(1.0);
    harness.tap({400, 400});
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(SkeletonTest, ACancelledTouchIsLogged) {
    enterActivity();
    harness.down({400, 400});
    harness.background();
    harness.foreground();
    EXPECT_TRUE(harness.logged("touch cancelled"));
}

TEST_F(SkeletonTest, OwnListenerLayersSwitchTheirListenersAndLogWhereATouchEnded) {
    launch();
    show(PosterLikeScreen::createScene());
    auto* screen = static_cast<PosterLikeScreen*>(harness.layer());
    harness.tap({200.4f, 300.6f});
    // Rounded to the nearest whole point: 300.6 gives 301, where cutting off the fraction would
    // give 300.
    EXPECT_TRUE(harness.logged("Vec2(200,301)"));
    EXPECT_EQ(screen->touches, 1);

    screen->Touch_Method(0.5f);
    harness.tap({200, 300});
    harness.advance(0.5);
    harness.tap({200, 300});
    // The first tap and the last: the one made during the 0.5 s pause is not counted.
    EXPECT_EQ(screen->touches, 2);

    harness.back();
    EXPECT_EQ(screen->backKeys, 0) << "its key listener wakes after 1 s";
    harness.advance(0.5);
    harness.back();
    harness.key(stage::KeyCode::Menu);
    EXPECT_EQ(screen->backKeys, 1);
}

TEST_F(SkeletonTest, ARatioTheStoreCannotReadCountsAsMissingAndGivesScaleZero) {
    enterActivity();
    // Stored as another type, the ratio reads as a key never written.
    harness.settings().setBool(shaadi::kAdScaleRatio, true);
    auto next = BackTarget::createScene();
    director().replaceScene(next, 1.0);
    harness.frames(1);
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 0.0f) << "the fade";
    harness.advance(1.0);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_FLOAT_EQ(next->scaleY(), 0.0f);
}

// Squeezed to 89 % about the centre, a button is hit where it is drawn and
// the touch point is in the layer's own, unsqueezed space.
TEST_F(SkeletonTest, ASqueezedScreensTouchPointIsInItsLayersSpace) {
    ActivityScreen* screen = enterActivity();
    director().runningScene()->setScaleY(0.89f);
    const stage::Vec2 drawnAt =
        screen->menuButton->parent()->convertToWorldSpace(screen->menuButton->position());
    // Scaling about the centre height 512 brings the button from 964 down to 512 + 452 * 0.89 =
    // 914.28.
    EXPECT_NEAR(drawnAt.y, 512 + (964 - 512) * 0.89f, 1e-3);
    harness.tap(drawnAt);
    EXPECT_NEAR(screen->touchPoint.x, ActivityScreen::kMenuAt.x, 0.01);
    EXPECT_NEAR(screen->touchPoint.y, ActivityScreen::kMenuAt.y, 0.01);
    harness.advance(0.4 + 1.0);
    EXPECT_EQ(harness.sceneName(), "MenuTarget");
}

TEST_F(SkeletonTest, AnOwnListenerLayersSecondTouchMethodReplacesThePendingTouchOn) {
    launch();
    show(PosterLikeScreen::createScene());
    auto* screen = static_cast<PosterLikeScreen*>(harness.layer());
    screen->Touch_Method(0.5f);
    harness.advance(0.3);
    screen->Touch_Method(0.5f);
    // At 0.6 s the first call's TouchOn, due at 0.5 s, would have fired; the second's is due at
    // 0.3 + 0.5 = 0.8 s.
    harness.advance(0.3);
    harness.tap({200, 300});
    EXPECT_EQ(screen->touches, 0) << "the first TouchOn was cancelled";
    harness.advance(0.2);
    harness.tap({200, 300});
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(SkeletonTest, AfterABackKeySwitchTheNewSceneHearsTouchesFromTheFadesEndOn) {
    enterActivity();
    harness.back();
    harness.advance(0.9);
    harness.tap({400, 400});
    // 0.9 + 0.15 = 1.05 s, just past the end of the 1 s fade, so the cast below finds the new
    // scene's layer.
    harness.advance(0.15);
    ASSERT_EQ(harness.sceneName(), "BackTarget");
    auto* target = static_cast<BackTarget*>(harness.layer());
    EXPECT_EQ(target->touches, 0) << "a tap during the fade";
    harness.tap({400, 400});
    EXPECT_EQ(target->touches, 1);
}
