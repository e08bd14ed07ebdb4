/*
 * Drives the game through a harness from launch to the menus and checks the loading screen, the
 * title screen with its poster and more-games button, and the level select. The fixture's helpers
 * build on each other: the title screen is reached first, then its poster closed, then play
 * tapped, and each step expects the state the one before it left. Tests move the game's clock on
 * by hand, tap nodes where they show at that moment, and then read the result from the scene, the
 * settings, the audio state, the opened pages and the recorded Java calls. The waits are therefore
 * part of what is tested: many stop just before and just after a change is due.
 */
#include "GameTest.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "app/JavaSide.h"
#include "scene/ProgressBar.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/WebPoster.h"
#include "scenes/menus/moregame.h"
#include "services/Audio.h"
#include "services/Settings.h"
#include "services/System.h"

#include <algorithm>
#include <cmath>

using namespace shaadi;

namespace {

// Where a node shows on the screen, in design points: what a finger touches.
stage::Vec2 pointIn(stage::Node* node, stage::Vec2 inNode) {
    return node->convertToWorldSpace(inNode);
}
// Takes the middle of the box the node fills on the screen, so it must be asked for again once the
// node has moved.
stage::Vec2 centreOf(stage::Node* node) {
    return stage::qa::Harness::worldBox(node).center();
}

size_t countOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

} // namespace

// The game from its launch to the menus, as a player gets there.
class MenusTest : public GameTest {
protected:
    // Seconds to wait after a change of screen has begun; by then the new screen is the one named
    // and input is on again.
    static constexpr double kFadeEnd = 1.05;

    // Launch, the 4 s loading screen and its 0.1 s fade.
    void reachTitleScreen() {
        // The 4.2 s cover the 4.1 s of loading and fade with 0.1 s to spare. The poster is still
        // sliding in when this returns.
        launch();
        harness.advance(4.2);
        ASSERT_EQ(harness.sceneName(), "MainScreen");
    }
    // Searches the scene afresh at each call, so it gives null once the poster has gone and never
    // hands out an old pointer.
    WebPoster* poster() { return firstOfType<WebPoster>(harness); }
    void tapCloseButton() { harness.tap(centreOf(poster()->closeButton)); }
    // The poster slides in, is closed and goes.
    void closePoster() {
        // The poster must have arrived before the tap, as the button's place is read at that
        // moment; 1.3 s later the layer has been removed.
        harness.advance(0.9);
        ASSERT_NE(poster(), nullptr);
        tapCloseButton();
        harness.advance(1.3);
        ASSERT_EQ(poster(), nullptr);
    }
    // Null while another screen's layer is showing, so the helpers that use it need the title
    // screen to be the current one.
    MainScreen* title() { return dynamic_cast<MainScreen*>(harness.layer()); }
    LevelScreen* levels() { return dynamic_cast<LevelScreen*>(harness.layer()); }
    void tapPlay() { harness.tap(centreOf(title()->playButton)); }
    // Leaves the game on the level select with the title screen already visited, which decides the
    // ad that is asked for there.
    void openLevelSelect() {
        reachTitleScreen();
        closePoster();
        harness.advance(0.5); // the play button has flown in
        tapPlay();
        // The play button waits 0.4 s before it starts the change of screen, and the fade comes on
        // top: 1.45 s in all.
        harness.advance(0.4 + kFadeEnd);
        ASSERT_EQ(harness.sceneName(), "LevelScreen");
    }
    void tapThumb(int level) {
        // Levels count from 1 and the thumbnails from 0, so level 6 is thumbs[5].
        harness.tap(centreOf(levels()->thumbs[static_cast<size_t>(level - 1)]));
    }
    bool dispatchEnabled() { return director().eventDispatcher().isEnabled(); }
    // Counts over the whole record of Java calls, not since the last check; a test that wants one
    // step's calls subtracts the count from before it.
    size_t calls(const std::string& method) { return countOf(java.methodsCalled(), method); }
};

// ---- loading screen ---------------------------------------------------------

class LoadingScreenTest : public MenusTest {};

TEST_F(LoadingScreenTest, LastsFourSecondsWhateverIsTouchedAndBackDoesNothing) {
    launch();
    EXPECT_EQ(harness.sceneName(), "Loading_Screen");
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(harness.layer()->scaleY(), 1.2f);
    // Fifteen waits of 0.25 s make 3.75 s, just short of the 4 s; the 0.35 s after the loop bring
    // it to 4.1 s, when the title screen must be there.
    for (int i = 0; i < 15; ++i) {
        harness.tap({390, 494});
        harness.back();
        harness.advance(0.25);
    }
    EXPECT_EQ(harness.sceneName(), "Loading_Screen");
    // Back was pressed fifteen times, yet no exit dialog was asked for.
    EXPECT_TRUE(java.alertIds().empty());
    harness.advance(0.35);
    EXPECT_EQ(harness.sceneName(), "MainScreen");
}

TEST_F(LoadingScreenTest, TheBarIsHalfFullAtTwoSecondsAndTheSplashFlickers) {
    launch();
    auto* bar = dynamic_cast<stage::ProgressBar*>(harness.findByType("ProgressBar").front());
    ASSERT_NE(bar, nullptr);
    // Each 0.3 s: the first picture for 0.2 s, then the second for 0.1 s.
    harness.advance(0.1);
    EXPECT_NE(harness.findByImage("Loadingscrren1.jpg"), nullptr);
    // At 0.1 s the first picture shows; 0.1 + 0.15 = 0.25 s falls between 0.2 and 0.3 s, where the
    // second one does.
    harness.advance(0.15);
    EXPECT_NE(harness.findByImage("Loadingscrren2.jpg"), nullptr);
    // Goes frame by frame to 2 s on the harness's clock, half of the 4 s. The tolerance of one per
    // cent of the bar is 0.04 s.
    while (harness.time() < 2.0)
        harness.frames(1);
    EXPECT_NEAR(bar->percentage(), 50.0f, 1.0f);
}

// ---- title screen -----------------------------------------------------------

class MainScreenTest : public MenusTest {};

TEST_F(MainScreenTest, LeavesRoomForTheBannerFromItsFirstFrameAndEachTimeItIsBuilt) {
    launch();
    // Still on the loading screen at 3.9 s: neither the stored ratio nor the scene is squeezed
    // yet.
    harness.advance(3.9);
    EXPECT_FLOAT_EQ(harness.settings().getFloat(shaadi::kAdScaleRatio), 1.0f);
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 1.0f);
    harness.advance(0.3);
    ASSERT_EQ(harness.sceneName(), "MainScreen");
    EXPECT_FLOAT_EQ(harness.settings().getFloat(shaadi::kAdScaleRatio), 0.89f);
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 0.89f);
    EXPECT_FLOAT_EQ(title()->scaleY(), 0.8f);
    // The background undoes the layer's own scale, 0.8 * 1.25 = 1, so only the scene's 0.89 is
    // left to squeeze it.
    EXPECT_FLOAT_EQ(title()->bgSprite->scaleY(), 1.25f);
    EXPECT_EQ(harness.audio().state().musicFile, "BackGroundSound.mp3");
    EXPECT_TRUE(harness.audio().state().musicLoop);

    // Built a second time: the poster again, and the ratio stored again.
    closePoster();
    harness.advance(0.5);
    tapPlay();
    harness.advance(0.4 + kFadeEnd);
    // Put back to 1 while the level select shows, so that the 0.89 found later can only have been
    // stored by the second title screen.
    harness.settings().setFloat(shaadi::kAdScaleRatio, 1.0f);
    harness.back();
    harness.advance(kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "MainScreen");
    EXPECT_FLOAT_EQ(harness.settings().getFloat(shaadi::kAdScaleRatio), 0.89f);
    EXPECT_FLOAT_EQ(director().runningScene()->scaleY(), 0.89f);
    EXPECT_NE(poster(), nullptr);
}

// From the screen's start: the title shows at full size at once after 0.4 s
// and sways between 3 and -3 degrees; the buttons fly in after 0.6 s.
TEST_F(MainScreenTest, TheTitleAppearsAfterFourTenthsAndSwaysWhileTheButtonsFlyIn) {
    launch();
    show(MainScreen::createScene());
    const double start = harness.time();
    struct Moment {
        double at;
        float titleScale;
        stage::Vec2 play, sound;
    };
    // Both buttons make the same flight, 400 points to the left and 40 up: 767 - 400 = 367 and 253
    // + 40 = 293 for play.
    const stage::Vec2 playStart{767, 253}, playEnd{367, 293};
    const stage::Vec2 soundStart{738, 456}, soundEnd{338, 496};
    for (const Moment& m :
         {Moment{0.35, 0.0f, playStart, soundStart}, Moment{0.45, 1.0f, playStart, soundStart},
          Moment{1.2, 1.0f, playEnd, soundEnd}}) {
        // Each wait is worked out from the screen's start and not from the moment before, so
        // rounding to whole frames does not add up.
        harness.advance(start + m.at - harness.time());
        SCOPED_TRACE(m.at);
        EXPECT_FLOAT_EQ(title()->titleSprite->scale(), m.titleScale);
        EXPECT_NEAR(title()->playButton->position().x, m.play.x, 0.5f);
        EXPECT_NEAR(title()->playButton->position().y, m.play.y, 0.5f);
        EXPECT_NEAR(title()->soundButton->position().x, m.sound.x, 0.5f);
        EXPECT_NEAR(title()->soundButton->position().y, m.sound.y, 0.5f);
    }
    for (float tilt : {3.0f, -3.0f}) {
        harness.advance(start + (tilt > 0 ? 2.4 : 4.4) - harness.time());
        // The remainder brings the angle into -180 to 180 degrees, so a rotation given as 357
        // compares as -3.
        EXPECT_NEAR(std::remainder(title()->titleSprite->rotation(), 360.0f), tilt, 0.1f);
    }
}

TEST_F(MainScreenTest, SoundOffTogglesOnceWithinItsGateAndSurvivesAVisitToTheLevelSelect) {
    reachTitleScreen();
    closePoster();
    harness.advance(0.5);
    const stage::Vec2 sound = centreOf(title()->soundButton);
    const size_t tapsBefore = harness.audio().state().effectsPlayed.size();
    harness.tap(sound);
    harness.advance(0.2);
    harness.tap(sound); // within 0.4 s: ignored
    EXPECT_FALSE(Music);
    // Two taps but one more effect: the ignored one makes no sound either.
    EXPECT_EQ(harness.audio().state().effectsPlayed.size(), tapsBefore + 1);
    EXPECT_FLOAT_EQ(harness.audio().effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(harness.audio().musicVolume(), 0.0f);
    EXPECT_EQ(title()->soundButton->imageName(), "MS_Sound-off.png");

    harness.advance(0.3);
    tapPlay();
    harness.advance(0.4 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    harness.back();
    harness.advance(kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "MainScreen");
    EXPECT_EQ(title()->soundButton->imageName(), "MS_Sound-off.png");
    // Sound off means volume 0, not a stopped track: the rebuilt screen plays its music silently,
    // so switching on again only has to raise the volume.
    EXPECT_TRUE(harness.audio().state().musicPlaying);
    EXPECT_FLOAT_EQ(harness.audio().musicVolume(), 0.0f);

    // The rebuilt title screen brings a new poster, which takes the touches until it is closed.
    closePoster();
    harness.advance(0.5);
    harness.tap(centreOf(title()->soundButton));
    EXPECT_TRUE(Music);
    EXPECT_FLOAT_EQ(harness.audio().effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(harness.audio().musicVolume(), 1.0f);
    EXPECT_EQ(title()->soundButton->imageName(), "MS_Sound-on.png");
}

TEST_F(MainScreenTest, PlayBurstsThenLeavesForTheLevelSelectAfterFourTenthsOfASecond) {
    reachTitleScreen();
    closePoster();
    harness.advance(0.5);
    const size_t effects = harness.audio().state().effectsPlayed.size();
    const size_t particles = harness.findByType("ParticleSystem").size();
    tapPlay();
    // Input goes off with the tap itself and is on again once the level select has come in, so
    // nothing else can be touched during the 0.4 s and the fade.
    EXPECT_FALSE(dispatchEnabled());
    EXPECT_EQ(harness.findByType("ParticleSystem").size(), particles + 1);
    const std::vector<stage::AudioState::Effect>& played = harness.audio().state().effectsPlayed;
    // Two sounds from one tap, in this order: the tap first, then the burst.
    ASSERT_EQ(played.size(), effects + 2);
    EXPECT_EQ(played[effects].file, "tap.mp3");
    EXPECT_EQ(played[effects + 1].file, "particle 1.mp3");
    // At 0.35 s nothing has begun; at 0.45 s the fade is running. The two checks enclose the 0.4 s
    // delay.
    harness.advance(0.35);
    EXPECT_FALSE(harness.inTransition());
    EXPECT_EQ(harness.sceneName(), "MainScreen");
    harness.advance(0.1);
    EXPECT_TRUE(harness.inTransition());
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
    EXPECT_TRUE(dispatchEnabled());
}

TEST_F(MainScreenTest, BackOpensADialogEachTimeAndOnlyYesQuits) {
    reachTitleScreen();
    // No dialog is answered in between, so each press must add one of its own instead of being
    // dropped while another is open.
    for (int i = 0; i < 3; ++i)
        harness.back();
    ASSERT_EQ(java.alertIds().size(), 3u);
    const shaadi::javaside::JavaCall& dialog = java.calls().back();
    EXPECT_EQ(dialog.args,
              (std::vector<std::string>{"Alert", "Are you sure you want exit?", "NO", "YES", ""}));
    EXPECT_TRUE(dispatchEnabled());

    // An answer goes to one dialog by its id. The first is refused and leaves the game running,
    // with 3 - 1 = 2 still waiting.
    java.answer(java.alertIds()[0], -2); // "NO"
    harness.frames(2);
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(harness.sceneName(), "MainScreen");
    EXPECT_EQ(NativeAlert::pendingCount(), 2u);

    java.answer(java.alertIds()[1], -1); // "YES"
    harness.frames(2);
    EXPECT_TRUE(director().hasEnded());
}

// ---- cross-promotion poster -------------------------------------------------

class WebPosterTest : public MenusTest {};

TEST_F(WebPosterTest, SwallowsEveryTouchUntilItIsClosed) {
    reachTitleScreen();
    harness.advance(1.0);
    harness.tap({5, 5}); // outside the poster and its close button
    EXPECT_TRUE(harness.system().openedURLs().empty());
    // The play and sound buttons lie under the poster: it answers, they do not.
    tapPlay();
    harness.tap(centreOf(title()->soundButton));
    // Longer than the 1.45 s that play needs to reach the level select, so a tap that had got
    // through the poster would show here.
    harness.advance(2.0);
    EXPECT_EQ(harness.sceneName(), "MainScreen");
    EXPECT_TRUE(Music);
    EXPECT_EQ(title()->soundButton->imageName(), "MS_Sound-on.png");
    EXPECT_NE(poster(), nullptr);

    tapCloseButton();
    harness.advance(1.3);
    ASSERT_EQ(poster(), nullptr);
    // The same tap that did nothing before now opens the level select, so it was the poster that
    // held it back.
    tapPlay();
    harness.advance(0.4 + kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}

TEST_F(WebPosterTest, ClosingTwiceAdvancesThePosterNumberTwiceAndRemovesTheLayerOnce) {
    reachTitleScreen();
    harness.advance(0.9);
    // Two posters, so that each advance shows: 0 -> 1 -> 0.
    poster()->posterImages.push_back("Banner2.png");
    // A picture and its link share one index, so both lists grow together.
    poster()->posterLinks.push_back(shaadi::kCrossPromoStoreUrl);
    tapCloseButton();
    harness.advance(0.1);
    // Comes 0.1 s after the first tap, while the poster is still sliding away and its button still
    // answers.
    tapCloseButton();
    harness.advance(1.0);
    EXPECT_EQ(harness.settings().getInt(shaadi::kPosterNo), 0);
    harness.advance(0.3);
    EXPECT_EQ(poster(), nullptr);
    EXPECT_EQ(harness.findByImage("Banner2.png"), nullptr);
}

TEST_F(WebPosterTest, OneCloseAdvancesThePosterNumberOnce) {
    reachTitleScreen();
    harness.advance(0.9);
    poster()->posterImages.push_back("Banner2.png");
    poster()->posterLinks.push_back(shaadi::kCrossPromoStoreUrl);
    tapCloseButton();
    harness.advance(1.3);
    // With two posters, one close gives 1. That also tells the 0 after two closes apart from a
    // number that never moved.
    EXPECT_EQ(harness.settings().getInt(shaadi::kPosterNo), 1);
}

TEST_F(WebPosterTest, ThePosterOpensTheStorePageEvenWhileItSlidesAway) {
    reachTitleScreen();
    harness.advance(0.9);
    harness.tap(centreOf(poster()->posterSprite));
    ASSERT_EQ(harness.system().openedURLs().size(), 1u);
    EXPECT_EQ(harness.system().openedURLs().back(), shaadi::kCrossPromoStoreUrl);
    // The comparison above would hold whatever the constant says; this one looks at the link
    // itself.
    EXPECT_NE(harness.system().openedURLs().back().find("/store/apps/details?id="),
              std::string::npos);

    tapCloseButton();
    harness.advance(0.2);
    // The centre is read again because the poster has moved in the 0.2 s since it was closed.
    harness.tap(centreOf(poster()->posterSprite));
    EXPECT_EQ(harness.system().openedURLs().size(), 2u);
}

// A settings file damaged after launch: the poster number is no poster.
TEST_F(WebPosterTest, APosterNumberThatIsNoPosterCountsAsTheFirst) {
    // One number past the end of the list and one below zero: both must fall back to index 0.
    for (int damaged : {7, -3}) {
        SCOPED_TRACE(damaged);
        launch();
        // Stored while the loading screen runs, since the title screen reads the number when it
        // builds the poster.
        harness.settings().setInt(shaadi::kPosterNo, damaged);
        harness.settings().flush();
        harness.advance(4.2);
        ASSERT_NE(poster(), nullptr);
        EXPECT_EQ(poster()->posterSprite->imageName(), "Banner2.png");
        harness.advance(0.9);
        harness.tap(centreOf(poster()->posterSprite));
        EXPECT_EQ(harness.system().openedURLs().back(), shaadi::kCrossPromoStoreUrl);
        tapCloseButton();
        harness.advance(1.3);
        // Closing counts on from 0 and not from the damaged number; with a single poster the next
        // one is 0 again.
        EXPECT_EQ(harness.settings().getInt(shaadi::kPosterNo), 0);
    }
}

// ---- more-games button ------------------------------------------------------

class MoreGameTest : public MenusTest {};

TEST_F(MoreGameTest, TheIconOpensTheStorePageButTheFrameAroundItDoesNot) {
    reachTitleScreen();
    closePoster();
    moregame* more = firstOfType<moregame>(harness);
    ASSERT_NE(more, nullptr);
    const stage::Size button = more->moreButton->contentSize();
    // Both taps are on the button's middle line, 8 points inside its bottom and top edges: within
    // the frame but off the icon.
    harness.tap(pointIn(more->moreButton, {button.width * 0.5f, 8}));
    harness.tap(pointIn(more->moreButton, {button.width * 0.5f, button.height - 8}));
    EXPECT_TRUE(harness.system().openedURLs().empty());

    harness.tap(centreOf(more->iconSprites.front()));
    ASSERT_EQ(harness.system().openedURLs().size(), 1u);
    EXPECT_EQ(harness.system().openedURLs().front(), shaadi::kCrossPromoStoreUrl);
    EXPECT_EQ(harness.sceneName(), "MainScreen");
}

TEST_F(MoreGameTest, TheRaysTurnAnticlockwiseBehindTheButton) {
    reachTitleScreen();
    moregame* more = firstOfType<moregame>(harness);
    ASSERT_NE(more, nullptr);
    const float before = more->raysSprite->rotation();
    harness.advance(0.5);
    // A quarter turn in half a second, so 180 degrees a second; a falling rotation is
    // anticlockwise.
    EXPECT_NEAR(more->raysSprite->rotation() - before, -90.0f, 1.0f);
    EXPECT_LT(more->raysSprite->localZOrder(), 0);
}

// The timer's first tick comes from init itself, before there is an icon, so
// the first change comes after four more ticks (2 s), later ones every 2.5 s.
TEST_F(MoreGameTest, TheIconChangesTwoSecondsInThenEveryTwoAndAHalfSeconds) {
    launch();
    show(moregame::createScene());
    auto* more = dynamic_cast<moregame*>(harness.layer());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->tickCount, 1);
    // Differs from the first link, so the page opened at the end tells which of the two games was
    // used.
    const std::string secondLink = std::string(shaadi::kCrossPromoStoreUrl) + ".second";
    more->iconImages.push_back("Banner2.png");
    more->iconLinks.push_back(secondLink);
    // Kept through the whole test: the icon changes its picture and stays the same sprite.
    stage::Sprite* icon = more->iconSprites.front();

    struct Step {
        double wait;
        int32_t index;
        const char* image;
    };
    // The waits add up to 1.9, 2.1, 4.4 and 4.6 s, just before and just after the changes due at 2
    // s and 4.5 s. With two icons the index goes 0, 1, 0.
    for (const Step& step : {Step{1.9, 0, "icon5.png"}, Step{0.2, 1, "Banner2.png"},
                             Step{2.3, 1, "Banner2.png"}, Step{0.2, 0, "icon5.png"}}) {
        harness.advance(step.wait);
        SCOPED_TRACE(harness.time());
        EXPECT_EQ(more->iconIndex, step.index);
        EXPECT_EQ(icon->imageName(), step.image);
    }

    // The icon opens the page of the game it shows.
    harness.advance(2.5);
    ASSERT_EQ(more->iconIndex, 1);
    harness.tap(centreOf(icon));
    ASSERT_EQ(harness.system().openedURLs().size(), 1u);
    EXPECT_EQ(harness.system().openedURLs().back(), secondLink);
}

// ---- level select -----------------------------------------------------------

class LevelScreenTest : public MenusTest {};

TEST_F(LevelScreenTest, AFreshInstallationShowsBadgesOnFiveToEightOnly) {
    openLevelSelect();
    for (int level = 1; level <= LevelScreen::kLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(levels()->isLocked(level), level >= 5);
        EXPECT_EQ(stage::qa::Harness::isShown(levels()->badges[static_cast<size_t>(level - 1)]),
                  level >= 5);
    }
    EXPECT_EQ(calls("showAd"), 2u);
}

TEST_F(LevelScreenTest, ThumbnailsPulseEachWithItsOwnPeriod) {
    openLevelSelect();
    std::vector<float> scales;
    harness.advance(1.0 + 2.0 * 0.5);
    for (stage::Sprite* thumb : levels()->thumbs)
        scales.push_back(thumb->scale());
    // Sorted, the ends are the smallest and the largest scale; they are equal only if all the
    // thumbnails pulse in step.
    std::sort(scales.begin(), scales.end());
    EXPECT_LT(scales.front(), scales.back());
}

TEST_F(LevelScreenTest, TheFirstVisitAfterTheTitleScreenAsksForOneAdAndLaterVisitsForTheOther) {
    openLevelSelect();
    EXPECT_EQ(calls("FullAd_FB_Charstboost"), 1u);
    EXPECT_EQ(calls("displayInterstitial"), 0u);
    // Back from an activity: the level select built again.
    show(LevelScreen::createScene());
    harness.advance(0.35);
    // The first kind of ad stays at one call, so the second visit asked for the other one instead
    // of both.
    EXPECT_EQ(calls("FullAd_FB_Charstboost"), 1u);
    EXPECT_EQ(calls("displayInterstitial"), 1u);
}

TEST_F(LevelScreenTest, ALockedThumbnailUnlocksOnlyAfterTheVideoAndStaysUnlocked) {
    openLevelSelect();
    tapThumb(6);
    EXPECT_EQ(calls("ShowRewardedVideo"), 1u);
    EXPECT_FALSE(dispatchEnabled());
    harness.tap(centreOf(levels()->menuButton)); // blocked for 1 s
    harness.advance(0.9);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
    harness.advance(0.2);
    EXPECT_TRUE(dispatchEnabled());
    // Time alone unlocks nothing: input is back, but the level waits for the video to be reported
    // as finished.
    harness.advance(1.0);
    EXPECT_TRUE(levels()->isLocked(6)); // the video is not done yet

    java.finishVideo();
    harness.frames(2);
    EXPECT_FALSE(levels()->isLocked(6));
    EXPECT_TRUE(harness.settings().getBool(shaadi::videoUnlockKey(6)));
    EXPECT_FALSE(VedioADShow);

    // The menu button works again once input is allowed.
    harness.tap(centreOf(levels()->menuButton));
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "MainScreen");

    // The new game must learn of the unlocking from the saved settings. The way back is walked
    // step by step, as the restart stands in for launch().
    harness.restart();
    harness.frames(1);
    harness.advance(4.2);
    closePoster();
    harness.advance(0.5);
    tapPlay();
    harness.advance(0.4 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    EXPECT_FALSE(levels()->isLocked(6));
    EXPECT_TRUE(levels()->isLocked(7));
}

// Unlocked by its video, the spa opens at the next touch: the banner goes
// first and the burst plays.
TEST_F(LevelScreenTest, AnUnlockedThumbnailHidesTheBannerAndOpensItsActivity) {
    openLevelSelect();
    tapThumb(8);
    harness.advance(1.1);
    java.finishVideo();
    harness.frames(2);
    ASSERT_FALSE(levels()->isLocked(8));
    EXPECT_EQ(calls("hideAd"), 0u);

    const size_t effects = harness.audio().state().effectsPlayed.size();
    tapThumb(8);
    EXPECT_EQ(calls("hideAd"), 1u);
    EXPECT_EQ(calls("ShowRewardedVideo"), 1u);
    EXPECT_EQ(harness.audio().state().effectsPlayed.size(), effects + 2);
    EXPECT_EQ(harness.audio().state().effectsPlayed.back().file, "particle 1.mp3");
    // Unlike the play button, a thumbnail does not wait 0.4 s: the fade is running one frame after
    // the tap.
    harness.frames(1);
    EXPECT_TRUE(harness.inTransition());
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "Spa_View");
}

// The dress-ups, the mehndi, the haldi and the spa play without the banner:
// their thumbnails hide it as they open; the other four keep it.
TEST_F(LevelScreenTest, ThumbnailsTwoThreeFiveAndEightHideTheBanner) {
    openLevelSelect();
    // Unlocked in the settings beforehand, so that every level select built below opens its
    // activities without a video.
    for (int level = 5; level <= LevelScreen::kLevels; ++level)
        harness.settings().setBool(shaadi::videoUnlockKey(level), true);
    for (int level = 1; level <= LevelScreen::kLevels; ++level) {
        SCOPED_TRACE(level);
        // Each tap leaves for an activity, so each round needs a level select of its own.
        show(LevelScreen::createScene());
        const size_t hidden = calls("hideAd");
        tapThumb(level);
        EXPECT_EQ(calls("hideAd") - hidden,
                  level == 2 || level == 3 || level == 5 || level == 8 ? 1u : 0u);
        harness.advance(kFadeEnd);
        EXPECT_NE(harness.sceneName(), "LevelScreen") << "the thumbnail opened its activity";
    }
}

TEST_F(LevelScreenTest, TwoLockedThumbnailsBeforeTheVideoEndsUnlockOnlyTheSecond) {
    openLevelSelect();
    tapThumb(5);
    // A locked thumbnail turns input off for 1 s; without this wait the tap on level 8 would be
    // lost.
    harness.advance(1.1);
    tapThumb(8);
    harness.advance(1.1);
    // One finished video for two requests: the level tapped last gets it, and level 5 stays locked
    // both on the screen and in the settings.
    java.finishVideo();
    harness.frames(2);
    EXPECT_TRUE(levels()->isLocked(5));
    EXPECT_FALSE(levels()->isLocked(8));
    EXPECT_FALSE(harness.settings().getBool(shaadi::videoUnlockKey(5)));
    EXPECT_TRUE(harness.settings().getBool(shaadi::videoUnlockKey(8)));
}

TEST_F(LevelScreenTest, TheMenuButtonAndBackLeadToTheTitleScreen) {
    openLevelSelect();
    harness.tap(centreOf(levels()->menuButton));
    // A second tap on the way out must not disturb the change of screen already begun.
    harness.tap(centreOf(levels()->menuButton));
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "MainScreen");
    closePoster();
    harness.advance(0.5);
    tapPlay();
    harness.advance(0.4 + kFadeEnd);
    harness.back();
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "MainScreen");
}
