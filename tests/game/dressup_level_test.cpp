/*
 * Tests the screen where the player picks which figure to dress: how it is reached, how it is laid
 * out and animated, and where its buttons lead. Time passes when a test advances the harness, so
 * each check belongs to an exact moment of an animation or a fade. Most tests start with
 * openChoice and then work on the screen's own sprites through the pointer it sets.
 */
#include "DressupTest.h"
#include "app/GameState.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"

#include <algorithm>
#include <cmath>

using namespace shaadi;

using stage::Vec2;

class DressupLevelTest : public DressupTest {
protected:
    // Seconds to wait after a tap that changes the scene; the new scene's name is read only after
    // this.
    static constexpr double kFadeEnd = 1.05;
    // Belongs to the screen opened last. A test that leaves the screen calls openChoice again
    // before using it.
    DressupLevelScreen* choice = nullptr;

    void openChoice() { choice = open<DressupLevelScreen>(); }
};

TEST_F(DressupLevelTest, TheLevelSelectsSecondThumbnailHidesTheBannerAndOpensTheChoice) {
    launch();
    show(LevelScreen::createScene());
    auto* levels = static_cast<LevelScreen*>(harness.layer());
    tapOn(levels->thumbs[1]);
    // Checked before any time passes, so the call has to come from the tap itself and not from the
    // scene change after it.
    EXPECT_EQ(java.methodsCalled().back(), "hideAd");
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "DressupLevelScreen");
}

// Laid out for the shorter screen: on a tall one the layer is squeezed to
// 0.8 and the background stretched back, so it fills the screen again.
TEST_F(DressupLevelTest, OnATallScreenTheLayerIsSqueezedAndTheBackgroundStretchedBack) {
    openChoice();
    EXPECT_FLOAT_EQ(choice->scaleY(), 0.8f);
    EXPECT_FLOAT_EQ(choice->bgSprite->scaleY(), 1.25f);
    // The world box takes in the layer's squeeze: 0.8 times 1.25 is 1, so the background keeps its
    // full height.
    const stage::Rect background = stage::qa::Harness::worldBox(choice->bgSprite);
    EXPECT_GE(background.size.height, 1024);
    EXPECT_EQ(choice->menuButton->position(), Vec2(60, 1084));
    // The raised menu button comes back below the top edge.
    EXPECT_LT(stage::qa::Harness::worldBox(choice->menuButton).maxY(), 1024);
}

TEST_F(DressupLevelTest, EachButtonPulsesAfterItsOwnPause) {
    openChoice();
    const std::pair<stage::Sprite*, double> buttons[] = {{choice->brideButton, choice->brideWait},
                                                         {choice->groomButton, choice->groomWait}};
    // The last check tells the buttons apart by their waits; with equal waits both would count as
    // the first.
    EXPECT_NE(choice->brideWait, choice->groomWait);
    for (auto [button, wait] : buttons) {
        EXPECT_GE(wait, 1.0);
        EXPECT_LE(wait, 3.0);
    }
    const double first = std::min(choice->brideWait, choice->groomWait);
    // With a shorter wait of 1.2 s the checks fall at 1.15 s, just before the pulse, and at 1.5 s,
    // 0.3 s into it.
    harness.advance(first - 0.05);
    EXPECT_FLOAT_EQ(choice->brideButton->scale(), 1);
    EXPECT_FLOAT_EQ(choice->groomButton->scale(), 1);
    harness.advance(0.35);
    for (auto [button, wait] : buttons)
        EXPECT_EQ(button->scale() > 1.05f, wait == first);
}

// Each pulse grows with a springy overshoot: fast at first, past 1.1 and
// back to it in 0.3 s, then down to 1 in 0.1 s.
TEST_F(DressupLevelTest, EachButtonsPulseOvershootsAsItGrows) {
    openChoice();
    for (stage::Sprite* button : {choice->brideButton, choice->groomButton}) {
        SCOPED_TRACE(button == choice->brideButton ? "bride" : "groom");
        const double start = harness.time();
        // Goes frame by frame to catch the start of the growth; the time limit turns a button that
        // never grows into a failure instead of an endless loop.
        while (button->scale() <= 1.0f && harness.time() - start < 3.5)
            harness.frames(1);
        ASSERT_GT(button->scale(), 1.0f) << "it grows within 3 s";
        // The growth began within the last frame.
        harness.advance(0.1 - 1.0 / 60);
        EXPECT_GT(button->scale(), 1.08f) << "a third of the way in";
        float peak = 0;
        // Twelve frames are 0.2 s, which covers the rest of the 0.3 s growth. The overshoot falls
        // somewhere between, so the largest scale seen is kept.
        for (int frame = 0; frame < 12; ++frame) {
            harness.frames(1);
            peak = std::max(peak, button->scale());
        }
        EXPECT_GT(peak, 1.105f) << "past 1.1";
        EXPECT_LT(peak, 1.12f);
        harness.advance(0.15); // into the next pause
        EXPECT_FLOAT_EQ(button->scale(), 1.0f);
    }
}

TEST_F(DressupLevelTest, EachChoiceBurstsOnItsButtonAndOpensItsDressUpWhateverIsTouchedNext) {
    struct Case {
        bool bride;
        const char* scene;
    };
    for (Case c : {Case{true, "Dressup_View"}, Case{false, "Dress_up_boy"}}) {
        SCOPED_TRACE(c.scene);
        openChoice();
        stage::Sprite* chosen = c.bride ? choice->brideButton : choice->groomButton;
        stage::Sprite* other = c.bride ? choice->groomButton : choice->brideButton;
        tapOn(chosen);
        EXPECT_EQ(burstsAt(chosen->position()), 1u);
        EXPECT_EQ(effectsNamed("particle 1.mp3"), 1u);
        harness.advance(0.2);
        EXPECT_GT(chosen->scale(), 1.05f);
        // Neither the other button nor the menu answers until the scene is gone.
        tapOn(other);
        tapOn(choice->menuButton);
        // The count is still one from the first tap, so the later taps set off no burst of their
        // own.
        EXPECT_EQ(bursts(), 1u);
        harness.advance(kFadeEnd);
        EXPECT_EQ(harness.sceneName(), c.scene);
    }
}

TEST_F(DressupLevelTest, TheMenuButtonAndBackLeadToTheLevelSelect) {
    openChoice();
    tapOn(choice->menuButton);
    EXPECT_EQ(effectsNamed("tap.mp3"), 1u);
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");

    openChoice();
    harness.advance(1.0);
    harness.back();
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}
