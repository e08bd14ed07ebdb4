#include "GameTest.h"
#include "ShaadiRun.h"
#include "TestScreens.h"
#include "WindowInput.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Registry.h"
#include "scenes/menus/LevelScreen.h"
#include "services/Audio.h"
#include "services/Settings.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace shaadi;
using namespace shaadi::testscreens;

using shaadi::javaside::AdsMode;
using shaadi::javaside::JavaStandIn;

class DesktopJavaTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    void beforeLaunch() override { desktop.attach(); }

    void tapButton(const std::string& name) {
        // A fatal assertion in a helper leaves only the helper: with no such button nothing is
        // tapped, the failure is recorded and the calling test goes on.
        stage::Node* button = desktop.topmostButton(name);
        ASSERT_NE(button, nullptr) << name;
        harness.tap(stage::qa::Harness::worldBox(button).center());
    }
    // Runs the same registered command a script's java line uses. An empty result means it worked,
    // anything else is the error text, so a command that is not registered also fails a comparison
    // with the empty string.
    std::string script(std::vector<std::string> args) {
        const auto* command = stage::qa::Registry::instance().command("java");
        return command ? (*command)(args) : "no java command";
    }
    ActivityScreen* enterActivity() {
        show(ActivityScreen::createScene());
        // The cast is unchecked and holds only because the line above has just made this screen
        // the running one.
        return static_cast<ActivityScreen*>(harness.layer());
    }

    JavaStandIn desktop{AdsMode::Simulated};
};

TEST_F(DesktopJavaTest, TheBannerShowsAtLaunchAndReportsItHasLoaded) {
    EXPECT_TRUE(desktop.bannerShown());
    // This setting is how the game learns that the banner has loaded, so it shows the report came
    // back and not only that the call went out.
    EXPECT_TRUE(harness.settings().getBool(shaadi::kIsAdLoaded));
    EXPECT_EQ(desktop.openCount(), 0u) << "the banner is not modal";
    CommonClass::hideAd();
    EXPECT_FALSE(desktop.bannerShown());
}

TEST_F(DesktopJavaTest, TheVideoReportsOnlyWhenItsCountdownEnds) {
    CommonClass::ShowRewardedVideo();
    ASSERT_EQ(desktop.topmost(), JavaStandIn::Kind::Video);
    EXPECT_TRUE(director().isPaused());
    // The countdown runs on while the director is paused, or the video could never end: 4.9 s
    // leaves it open and 0.1 s more completes its 5 s.
    harness.advance(4.9);
    EXPECT_FALSE(VedioADShow);
    EXPECT_EQ(desktop.topmost(), JavaStandIn::Kind::Video);
    harness.advance(0.1);
    EXPECT_EQ(desktop.openCount(), 0u);
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(VedioADShow);
}

TEST_F(DesktopJavaTest, AVideoClosedEarlyReportsNothing) {
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"close button", [this] { tapButton("close"); }},
        {"escape", [this] { harness.back(); }},
        {"script", [this] { EXPECT_EQ(script({"video-closed"}), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CommonClass::ShowRewardedVideo();
        harness.advance(2.0);
        c.close();
        EXPECT_EQ(desktop.openCount(), 0u);
        // With the 2 s before the close this makes 8 s, well past the 5 s a video lasts, so a
        // countdown left running would have reported by now.
        harness.advance(6.0);
        EXPECT_FALSE(VedioADShow);
        EXPECT_FALSE(director().isPaused());
    }
    // The counterpart to the cases above: a video that is finished does set the flag, so their
    // false comes from the early close and not from a report that never arrives.
    CommonClass::ShowRewardedVideo();
    EXPECT_EQ(script({"video-done"}), "");
    harness.frames(1);
    EXPECT_TRUE(VedioADShow);
}

TEST_F(DesktopJavaTest, AFullScreenAdPausesTheGameAndTakesItsInputUntilClosed) {
    ActivityScreen* screen = enterActivity();
    harness.audio().playMusic("BackGroundSound.mp3", true);
    CommonClass::FullAd();
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(harness.audio().state().musicPaused);
    // The same point is tapped again after the ad closes and is heard then, so the silence here is
    // the ad's doing and not a tap that misses.
    harness.tap({400, 400});
    EXPECT_TRUE(screen->heard.empty());
    // A dialog answer is refused while an ad is on top, and the refusal leaves the ad open for
    // close-ad below.
    EXPECT_EQ(script({"alert", "yes"}), "java alert: no dialog is shown on top");

    EXPECT_EQ(script({"close-ad"}), "");
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(harness.audio().state().musicPaused);
    harness.tap({400, 400});
    EXPECT_FALSE(screen->heard.empty());
}

TEST_F(DesktopJavaTest, TheDialogsButtonsReportMinusOneAndMinusTwoAndEscapeMinusThree) {
    enterActivity();
    struct Case {
        const char* how;
        std::function<void()> answer;
        int button;
    };
    const Case cases[] = {
        {"YES", [this] { tapButton("yes"); }, NativeAlert::BUTTON_CONFIRM},
        {"NO", [this] { tapButton("no"); }, NativeAlert::BUTTON_CANCEL},
        {"escape", [this] { harness.back(); }, NativeAlert::BUTTON_OTHER},
        {"script yes",
         [this] {
             EXPECT_EQ(script({"alert", "yes"}), "");
         },
         NativeAlert::BUTTON_CONFIRM},
        {"script dismiss",
         [this] {
             EXPECT_EQ(script({"alert", "dismiss"}), "");
         },
         NativeAlert::BUTTON_OTHER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // 99 is none of the button values, so a callback that never ran cannot pass for an answer.
        int got = 99;
        // The texts after the message are cancel, confirm and other, in that order. Escape and
        // dismiss report BUTTON_OTHER even though the empty last text shows no such button.
        NativeAlert::showWithCallback("Alert", "Are you sure you want exit?", "NO", "YES", "", 0,
                                      [&got](int, NativeAlert::ButtonType b) { got = b; });
        EXPECT_FALSE(director().isPaused()) << "a dialog does not send the game away";
        EXPECT_EQ(desktop.topmostButton("other"), nullptr) << "an empty text gives no button";
        c.answer();
        harness.frames(1);
        EXPECT_EQ(got, c.button);
        EXPECT_EQ(desktop.openCount(), 0u);
    }
    EXPECT_EQ(harness.sceneName(), "ActivityScreen") << "the game never heard the Escape";
}

TEST_F(DesktopJavaTest, DialogsStackAndTheDumpShowsThem) {
    // The dialogs are listed from the bottom up, so the newest has the last index. The answer goes
    // to the top one: Second leaves, and First stays at index 0.
    NativeAlert::showWithCallback("First", "one", "NO", "YES", "", 0, nullptr);
    NativeAlert::showWithCallback("Second", "two", "NO", "YES", "Later", 0, nullptr);
    nlohmann::json j = desktop.describe();
    ASSERT_EQ(j["dialogs"].size(), 2u);
    EXPECT_EQ(j["dialogs"][1]["title"], "Second");
    EXPECT_TRUE(j["banner"]);
    EXPECT_EQ(j["calls"][0]["method"], "showAd");
    EXPECT_NE(desktop.topmostButton("other"), nullptr);
    EXPECT_EQ(script({"alert", "no"}), "");
    j = desktop.describe();
    ASSERT_EQ(j["dialogs"].size(), 1u);
    EXPECT_EQ(j["dialogs"][0]["title"], "First");
}

// The stand-in in a window, closed the way a player closes it: a click on
// its X or Escape, as SDL reports them.
class DesktopJavaInAWindow : public DesktopJavaTest {
protected:
    void beforeLaunch() override {
        DesktopJavaTest::beforeLaunch();
        // SDL reads the driver name when its video starts, so this must be set before the runtime
        // is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        runtime = stage::SdlRuntime::create({});
        // Returns from this function when there is no runtime, so the attach below never goes
        // through a null pointer.
        ASSERT_TRUE(runtime) << "no GL renderer under SDL's offscreen driver";
        runtime->attach(director());
    }
    // Turns the node's centre from scene coordinates into a point in the window, so the click
    // takes the player's route through the SDL runtime and not the harness's direct tap.
    void click(stage::Node* node) {
        ASSERT_NE(node, nullptr);
        windowinput::click(*runtime,
                           windowinput::windowPoint(runtime->framePoints(),
                                                    stage::qa::Harness::worldBox(node).center()));
    }
    void escape() { windowinput::pressKey(*runtime, SDLK_ESCAPE); }

    std::unique_ptr<stage::SdlRuntime> runtime;
};

// Closed at 2 s of 5, the video reports nothing and the level stays locked,
// in the saved settings too; watched to its end, the same click unlocks it.
TEST_F(DesktopJavaInAWindow, AVideoClosedEarlyByItsXOrByEscapeLeavesTheLevelLocked) {
    harness.settings().setFloat(kAdScaleRatio, 0.89f); // as after the title screen
    show(LevelScreen::createScene());
    auto* levels = static_cast<LevelScreen*>(harness.layer());
    // Long enough for the ad that the level select opens by itself; it has to be closed first, as
    // it would take the clicks meant for the thumbnails.
    harness.advance(0.4);
    ASSERT_EQ(desktop.topmost(), JavaStandIn::Kind::Ad) << "the level select's full-screen ad";
    click(desktop.topmostButton("close"));
    ASSERT_EQ(desktop.openCount(), 0u);
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"its X", [this] { click(desktop.topmostButton("close")); }},
        {"Escape", [this] { escape(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The thumbnails and badges count from 0 and the unlock keys from 1, so index 4 goes with
        // videoUnlockKey(5).
        click(levels->thumbs[4]);
        ASSERT_EQ(desktop.topmost(), JavaStandIn::Kind::Video);
        harness.advance(2.0);
        c.close();
        EXPECT_EQ(desktop.openCount(), 0u);
        // 2.0 + 3.5 = 5.5 s since the video opened, against the 5 s it runs.
        harness.advance(3.5); // past the end the countdown had
        EXPECT_FALSE(VedioADShow);
        EXPECT_TRUE(levels->badges[4]->isVisible());
        EXPECT_FALSE(harness.settings().getBool(videoUnlockKey(5)));
        EXPECT_EQ(harness.sceneName(), "LevelScreen");
    }
    click(levels->thumbs[4]);
    // The extra 1.1 s leaves the game time to act on the report after the video ends.
    harness.advance(JavaStandIn::kVideoSeconds + 1.1);
    EXPECT_FALSE(levels->badges[4]->isVisible());
    EXPECT_TRUE(harness.settings().getBool(videoUnlockKey(5)));
}

// A phone's ad screen stays over the game when the app goes away and comes
// back: minimising and restoring the window leaves the game paused under it.
TEST_F(DesktopJavaInAWindow, TheGameStaysPausedUnderAVideoWhenTheWindowIsMinimisedAndRestored) {
    // Music has to be playing for its paused state to tell anything.
    harness.audio().playMusic("BackGroundSound.mp3", true);
    CommonClass::ShowRewardedVideo();
    auto windowEvent = [this](SDL_WindowEventID id) {
        // Handed straight to the runtime rather than through SDL's queue; the event carries the
        // runtime's own window id, as a real one would.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(runtime->window());
        runtime->handleEvent(e);
    };
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    // The game is held for two reasons, the window being away and the video being open, and it
    // resumes only when both are gone. Restoring the window ends just the first.
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(harness.audio().state().musicPaused);
    escape();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(harness.audio().state().musicPaused);
    // And the other way round: the video closed while the window is away.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    CommonClass::ShowRewardedVideo();
    escape();
    // Closing the video ends one reason, but the window is still minimised, so the game must wait
    // for the restore.
    EXPECT_TRUE(director().isPaused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(director().isPaused());
}

class DesktopJavaModesTest : public GameTest {};

TEST_F(DesktopJavaModesTest, InstantFinishesAtOnceAndOffLosesTheAdsButKeepsDialogs) {
    {
        JavaStandIn instant(AdsMode::Instant);
        launch();
        instant.attach();
        CommonClass::FullAd();
        CommonClass::ShowRewardedVideo();
        // Instant opens and finishes the ad and the video within the calls themselves, so nothing
        // is left on top even before a frame has run.
        EXPECT_EQ(instant.openCount(), 0u);
        EXPECT_FALSE(director().isPaused());
        harness.frames(1);
        EXPECT_TRUE(VedioADShow);
    }
    {
        JavaStandIn off(AdsMode::Off);
        launch();
        off.attach();
        CommonClass::showAd();
        CommonClass::ShowRewardedVideo();
        EXPECT_FALSE(off.bannerShown());
        // Off does not even record the ad calls, so a dump in this mode would list none of them.
        EXPECT_TRUE(off.calls().empty());
        NativeAlert::showWithCallback("Alert", "?", "NO", "YES", "", 0, nullptr);
        EXPECT_EQ(off.topmost(), JavaStandIn::Kind::Alert);
    }
}

// ---- the real executable, scripted --------------------------------------------

// The exit dialog answered NO and by Escape, the level select's full-screen ad
// holding the game still, a video closed early and one watched to the end,
// then YES: what a tester plays with `java` commands, read back from dumps.
TEST(DesktopJavaScript, TheStandInAnswersTheScriptsJavaCommandsAndShowsInTheDump) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shaadi-java-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // DIR stands for the test's folder and is filled in below. The second video waits 4.9 s before
    // its dump and 0.2 s after it, which carries it past its 5 s, so the unlock can be expected at
    // once.
    std::string walk = R"(wait 4.2
expect-scene MainScreen
key back
dump DIR/dialog.json
java alert no
expect-state isPopupTap false
key back
key back # Escape: the dialog goes, the game hears nothing
expect-scene MainScreen
wait 0.9
tap-image close.png
wait 1.8
tap-image MS_Play.png
wait 1.0 # the ad opens 0.3 s into the fade
dump DIR/ad.json
wait 2
dump DIR/ad-later.json
java close-ad
wait 1.5
expect-scene LevelScreen
tap-image LS_Thumb5.png
wait 3
java video-closed
wait 2
expect-state VedioADShow false
tap-image LS_Thumb5.png
wait 4.9
dump DIR/video.json
wait 0.2
expect-setting isVideoAdShow5 true
wait 1.0 # the level select listens again
key back
wait 1.5
key back
java alert yes
wait 0.1
dump DIR/never.json
)";
    const std::string folder = dir.string();
    // Moves on by the length of the inserted path, so a folder whose own name contains DIR is not
    // replaced again without end.
    for (size_t i = 0; (i = walk.find("DIR", i)) != std::string::npos; i += folder.size())
        walk.replace(i, 3, folder);
    std::ofstream(dir / "walk.txt") << walk;
    const shaadi_process::Outcome r =
        shaadi_process::run("--seed 5 --settings " + (dir / "settings.xml").string() +
                            " --script " + (dir / "walk.txt").string());
    // Code 0 means that each expectation the script reached held, and that leaving through YES
    // counts as a normal end although lines remain.
    ASSERT_EQ(r.code, 0) << r.output;

    const nlohmann::json dialog = readDump(dir / "dialog.json")["java"];
    ASSERT_EQ(dialog["dialogs"].size(), 1u) << dialog;
    EXPECT_EQ(dialog["dialogs"][0]["title"], "Alert");
    EXPECT_EQ(dialog["dialogs"][0]["cancel"], "NO");
    EXPECT_EQ(dialog["dialogs"][0]["confirm"], "YES");
    EXPECT_TRUE(dialog["banner"]);
    EXPECT_EQ(dialog["calls"][0]["method"], "showAd");
    EXPECT_EQ(dialog["calls"].back()["method"], "showNativeAlert");

    const nlohmann::json ad = readDump(dir / "ad.json");
    const nlohmann::json adLater = readDump(dir / "ad-later.json");
    EXPECT_EQ(ad["java"]["overlays"], nlohmann::json::array({"ad"})) << ad["java"];
    EXPECT_EQ(ad["java"]["calls"].back()["method"], "FullAd_FB_Charstboost");
    EXPECT_TRUE(ad["audio"]["paused"]) << "the ad sends the game to the background";
    // The script waited 2 s between the two dumps, yet the game's own clock shows the same time in
    // both.
    EXPECT_EQ(adLater["time"], ad["time"]) << "the game stands still behind the ad";
    EXPECT_EQ(adLater["java"]["overlays"], nlohmann::json::array({"ad"}));

    const nlohmann::json video = readDump(dir / "video.json");
    ASSERT_TRUE(video["java"]["video"].is_object()) << video["java"];
    // 5 s less the 4.9 s waited. The first video's time does not count towards it, as each one
    // starts its countdown afresh.
    EXPECT_NEAR(video["java"]["video"]["remaining"].get<double>(), 0.1, 1e-6);
    // The key must be missing altogether, not just false: nothing has been written for this level
    // yet.
    EXPECT_FALSE(video["settings"].contains("isVideoAdShow5"))
        << "the early close unlocked nothing";

    // The script's last two lines, a wait and this dump, come after YES and so must not run.
    EXPECT_FALSE(std::filesystem::exists(dir / "never.json")) << "YES ends the game";

    // A restart is a new process with the same settings file.
    EXPECT_NEAR(video["settings"]["AdScaleRatio"].get<double>(), 0.89, 1e-6);
    // The two settings fare differently over a restart: the unlock is kept, while the ratio, 0.89
    // during play, is 1 again when the game starts. Both are checked before the first wait.
    std::ofstream(dir / "again.txt") << "expect-setting AdScaleRatio 1\n"
                                        "expect-setting isVideoAdShow5 true\n"
                                        "wait 0.1\n"
                                        "expect-scene Loading_Screen\n";
    const shaadi_process::Outcome again =
        shaadi_process::run("--settings " + (dir / "settings.xml").string() + " --script " +
                            (dir / "again.txt").string());
    EXPECT_EQ(again.code, 0) << again.output;
    std::filesystem::remove_all(dir);
}
