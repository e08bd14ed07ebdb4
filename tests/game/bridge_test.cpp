/*
 * Exercises the traffic between the game and a recorded Java side in both directions. Outgoing
 * calls are read back from java with their class path, method, signature and arguments. An alert's
 * answer and a finished video take effect on the next frame rather than at once, so the tests step
 * one frame before they look at the outcome. The fixture launches the game first, and that launch
 * leaves one banner request at the head of the recorded calls.
 */
#include "GameTest.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "app/JavaSide.h"
#include "services/Settings.h"

#include <thread>

using namespace shaadi;

namespace {

struct Answer {
    int tag = 0;
    // The callback delivers -1, 0 or 1 in these tests, so a 99 still in place means that it has
    // not run.
    int button = 99;
    // Copy of isPopupTap taken inside the callback, which shows whether the flag was set before
    // the call or only after it.
    bool popupTapSeen = false;
};

} // namespace

class BridgeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
    }
    // Returns the id of the newest alert, which java.answer needs. The callback holds into by
    // reference, so the Answer must outlive the dialog.
    std::string showExitDialog(Answer& into, int tag = 0) {
        NativeAlert::showWithCallback("Alert", "Are you sure you want exit?", "NO", "YES", "", tag,
                                      [&into](int t, NativeAlert::ButtonType b) {
                                          into = {t, b, isPopupTap};
                                      });
        return java.alertIds().back();
    }
};

TEST_F(BridgeTest, CommonClassCallsTheActivitysStaticMethods) {
    CommonClass::hideAd();
    CommonClass::FullAd();
    CommonClass::FullAd_FB_Charstboost();
    CommonClass::ShowRewardedVideo();
    // The leading showAd comes from the launch in SetUp, not from the four calls above.
    EXPECT_EQ(java.methodsCalled(),
              (std::vector<std::string>{"showAd", "hideAd", "displayInterstitial",
                                        "FullAd_FB_Charstboost", "ShowRewardedVideo"}));
    for (const auto& call : java.calls()) {
        EXPECT_EQ(call.classPath, shaadi::kActivityClassPath);
        EXPECT_EQ(call.signature, "()V");
        EXPECT_TRUE(call.args.empty());
    }
}

TEST_F(BridgeTest, TheAlertPassesItsFiveTextsToTheHelper) {
    Answer answer;
    showExitDialog(answer);
    const auto& call = java.calls().back();
    EXPECT_EQ(call.classPath, shaadi::kAlertHelperClassPath);
    EXPECT_EQ(call.method, "showNativeAlert");
    EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
                              "lang/String;Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(call.args,
              (std::vector<std::string>{"Alert", "Are you sure you want exit?", "NO", "YES", ""}));
}

TEST_F(BridgeTest, ADismissalMapsItsButtonAndSetsThePopupFlagBeforeTheCallback) {
    struct Case {
        int index;
        int button;
        bool popupBefore, popupAfter;
    };
    // Index -1 gives button 1 and raises the flag, -2 gives -1 and clears it. The other values,
    // here -3 and 7, give 0 and leave the flag as it was, which is why -3 runs with both starting
    // values.
    for (const Case c :
         {Case{-1, 1, false, true}, Case{-2, -1, true, false}, Case{-3, 0, true, true},
          Case{-3, 0, false, false}, Case{7, 0, true, true}}) {
        SCOPED_TRACE(c.index);
        isPopupTap = c.popupBefore;
        Answer answer;
        const std::string id = showExitDialog(answer, 42);
        java.answer(id, c.index);
        EXPECT_EQ(answer.button, 99) << "delivered on the next frame, not at once";
        harness.frames(1);
        EXPECT_EQ(answer.tag, 42);
        EXPECT_EQ(answer.button, c.button);
        EXPECT_EQ(answer.popupTapSeen, c.popupAfter);
        EXPECT_EQ(isPopupTap, c.popupAfter);
        EXPECT_FALSE(NativeAlert::isPending(id));
    }
}

TEST_F(BridgeTest, AnUnknownOrAnsweredAlertIsIgnored) {
    Answer answer;
    const std::string id = showExitDialog(answer);
    java.answer("no-such-alert", -1);
    harness.frames(1);
    EXPECT_EQ(answer.button, 99);
    EXPECT_FALSE(isPopupTap);
    java.answer(id, -2);
    // Taken by itself this answer would give button 1 and raise the flag. The -1 and false below
    // show that the first answer stands.
    java.answer(id, -1);
    harness.frames(1);
    EXPECT_EQ(answer.button, -1);
    EXPECT_FALSE(isPopupTap);
}

TEST_F(BridgeTest, TwoDialogsAreAnsweredOneAfterTheOther) {
    Answer first, second;
    const std::string a = showExitDialog(first);
    const std::string b = showExitDialog(second);
    ASSERT_NE(a, b);
    java.answer(a, -2);
    harness.frames(1);
    EXPECT_EQ(first.button, -1);
    EXPECT_TRUE(NativeAlert::isPending(b));
    EXPECT_EQ(second.button, 99);
    java.answer(b, -1);
    harness.frames(1);
    EXPECT_EQ(second.button, 1);
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(BridgeTest, ScaleMyViewStoresOnlyALoadedBanner) {
    stage::Settings& s = harness.settings();
    ScaleMyView(false);
    harness.frames(1);
    EXPECT_FALSE(s.getBool(shaadi::kIsAdLoaded));
    s.setBool(shaadi::kIsAdLoaded, true);
    // A false leaves a stored true in place; it does not clear it.
    ScaleMyView(false);
    harness.frames(1);
    EXPECT_TRUE(s.getBool(shaadi::kIsAdLoaded));

    s.setBool(shaadi::kIsAdLoaded, false);
    ScaleMyView(true);
    harness.frames(1);
    EXPECT_TRUE(s.getBool(shaadi::kIsAdLoaded));
}

TEST_F(BridgeTest, AFailedLookupDoesNothingButTheVideoFlagIsStillReset) {
    // Set after the launch, so the launch's banner request is already recorded and stays the only
    // call counted below.
    java.makeMissing("*");
    harness.settings().setBool(shaadi::kIsVideoClosed, true);
    CommonClass::showAd();
    CommonClass::ShowRewardedVideo();
    Answer answer;
    NativeAlert::showWithCallback("Alert", "?", "NO", "YES", "", 0,
                                  [&answer](int, NativeAlert::ButtonType b) { answer.button = b; });
    EXPECT_EQ(java.calls().size(), 1u) << "only the launch's banner request";
    EXPECT_FALSE(harness.settings().getBool(shaadi::kIsVideoClosed));
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(BridgeTest, VideoDoneFromAnotherThreadArrivesOnTheNextFrame) {
    std::thread javaThread([] { VideoDone(); });
    // Once joined, VideoDone has returned, so the false below comes from waiting for the frame and
    // not from thread timing.
    javaThread.join();
    EXPECT_FALSE(VedioADShow);
    harness.frames(1);
    EXPECT_TRUE(VedioADShow);
}
