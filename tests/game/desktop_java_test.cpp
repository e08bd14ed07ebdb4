#include "GameTest.h"
#include "TestScreens.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "platform/desktop/DesktopJava.h"
#include "services/Audio.h"
#include "services/Settings.h"
#include "testing/Registry.h"

using shaadi::desktop::AdsMode;
using shaadi::desktop::DesktopJava;

class DesktopJavaTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    void beforeLaunch() override { desktop.attach(); }

    void tapButton(const std::string& name) {
        stage::Node* button = desktop.topmostButton(name);
        ASSERT_NE(button, nullptr) << name;
        harness.tap(stage::testing::Harness::worldBox(button).center());
    }
    std::string script(std::vector<std::string> args) {
        const auto* command = stage::testing::Registry::instance().command("java");
        return command ? (*command)(args) : "no java command";
    }
    ActivityScreen* enterActivity() {
        show(ActivityScreen::createScene());
        return static_cast<ActivityScreen*>(harness.layer());
    }

    DesktopJava desktop{AdsMode::Simulated};
};

TEST_F(DesktopJavaTest, TheBannerShowsAtLaunchAndReportsItHasLoaded) {
    EXPECT_TRUE(desktop.bannerShown());
    EXPECT_TRUE(harness.settings().getBool(shaadi::kIsAdLoaded));
    EXPECT_EQ(desktop.openCount(), 0u) << "the banner is not modal";
    CommonClass::hideAd();
    EXPECT_FALSE(desktop.bannerShown());
}

TEST_F(DesktopJavaTest, TheVideoReportsOnlyWhenItsCountdownEnds) {
    CommonClass::ShowRewardedVideo();
    ASSERT_EQ(desktop.topmost(), DesktopJava::Kind::Video);
    EXPECT_TRUE(director().isPaused());
    harness.advance(4.9);
    EXPECT_FALSE(VedioADShow);
    EXPECT_EQ(desktop.topmost(), DesktopJava::Kind::Video);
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
        harness.advance(6.0);
        EXPECT_FALSE(VedioADShow);
        EXPECT_FALSE(director().isPaused());
    }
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
    harness.tap({400, 400});
    EXPECT_TRUE(screen->heard.empty());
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
        int got = 99;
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

class DesktopJavaModesTest : public GameTest {};

TEST_F(DesktopJavaModesTest, InstantFinishesAtOnceAndOffLosesTheAdsButKeepsDialogs) {
    {
        DesktopJava instant(AdsMode::Instant);
        launch();
        instant.attach();
        CommonClass::FullAd();
        CommonClass::ShowRewardedVideo();
        EXPECT_EQ(instant.openCount(), 0u);
        EXPECT_FALSE(director().isPaused());
        harness.frames(1);
        EXPECT_TRUE(VedioADShow);
    }
    {
        DesktopJava off(AdsMode::Off);
        launch();
        off.attach();
        CommonClass::showAd();
        CommonClass::ShowRewardedVideo();
        EXPECT_FALSE(off.bannerShown());
        EXPECT_TRUE(off.calls().empty());
        NativeAlert::showWithCallback("Alert", "?", "NO", "YES", "", 0, nullptr);
        EXPECT_EQ(off.topmost(), DesktopJava::Kind::Alert);
    }
}
