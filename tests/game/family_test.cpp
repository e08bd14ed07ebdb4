// The family edition: what answers the game's ad calls where no ad network
// exists, the grown-ups' gate before anything leaves the game, and the
// grown-ups' corner on the title screen.
#include "GameTest.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "app/GrownUps.h"
#include "app/GrownUpsChoices.h"
#include "app/guidance/IdleHint.h"
#include "app/guidance/Progress.h"
#include "platform/desktop/CommandLine.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Registry.h"
#include "scenes/menus/GrownUpsCorner.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/WebPoster.h"
#include "scenes/menus/moregame.h"
#include "services/Settings.h"
#include "services/System.h"

#include <map>
#include <memory>
#include <random>

using namespace shaadi;
using shaadi::javaside::AdsMode;
using shaadi::javaside::JavaStandIn;
using shaadi::javaside::NumbersGate;

namespace {

// Taken from the world box, so the scale and place of the parents count and the result can go
// straight to harness.tap.
stage::Vec2 centreOf(stage::Node* node) {
    return stage::qa::Harness::worldBox(node).center();
}

// A copy that later writes do not touch. Being keyed by name, two snapshots compare equal whatever
// order the entries come in.
std::map<std::string, stage::Settings::Value> settingsOf(const stage::Settings& settings) {
    std::map<std::string, stage::Settings::Value> all;
    for (const auto& e : settings.entries())
        all[e.key] = e.value;
    return all;
}

} // namespace

// The game with the Java-side stand-in of a given --ads answer, played from
// its launch as a player gets to the menus.
class FamilyTest : public GameTest {
protected:
    // Seconds that cover a scene change, as waited before the new scene's name is read.
    static constexpr double kFadeEnd = 1.05;

    void beforeLaunch() override { standIn->attach(); }
    void launchWith(AdsMode mode) {
        standIn.reset(); // one stand-in at a time, as in the program
        standIn = std::make_unique<JavaStandIn>(mode);
        launch();
    }
    NumbersGate& gate() { return standIn->gate(); }

    // Launches anew each time, so a test can call it again to act out a restart. A failed ASSERT
    // in this or another helper leaves only the helper; the test that called it goes on.
    void reachTitleScreen(AdsMode mode) {
        launchWith(mode);
        harness.advance(4.2);
        ASSERT_EQ(harness.sceneName(), "MainScreen");
        harness.advance(0.9); // the poster has slid in
    }
    // Looked up afresh at each call and null once the poster has gone, which is how the tests see
    // that it closed.
    WebPoster* poster() { return firstOfType<WebPoster>(harness); }
    // Null while another kind of screen is running, so it is used only after the scene has been
    // checked or is known.
    MainScreen* title() { return dynamic_cast<MainScreen*>(harness.layer()); }
    LevelScreen* levels() { return dynamic_cast<LevelScreen*>(harness.layer()); }
    GrownUpsCorner* corner() { return firstOfType<GrownUpsCorner>(harness); }
    // The poster must be up, since its close button is used unchecked. The wait at the end matters
    // to callers: they tap the title's buttons next, and those are still moving until then.
    void closePoster() {
        harness.tap(centreOf(poster()->closeButton));
        harness.advance(1.3);
        ASSERT_EQ(poster(), nullptr);
        harness.advance(0.5); // the buttons have flown in
    }
    // The play button takes 0.4 s before the fade begins. Under pretend ads this ends with the
    // full-screen ad open, and the caller has to close it.
    void openLevelSelect(AdsMode mode) {
        reachTitleScreen(mode);
        closePoster();
        harness.tap(centreOf(title()->playButton));
        harness.advance(0.4 + kFadeEnd);
        ASSERT_EQ(harness.sceneName(), "LevelScreen");
        harness.advance(0.5); // the full-screen ad's moment has come
    }
    // Levels count from 1 and the thumbnails from 0, so level 6 is thumbs[5].
    void tapThumb(int level) {
        harness.tap(centreOf(levels()->thumbs[static_cast<size_t>(level - 1)]));
    }

    // Buttons go by name: a digit such as "4", or "cancel". The name is printed if there is no
    // such button.
    void tapGate(const std::string& button) {
        stage::Node* node = gate().button(button);
        ASSERT_NE(node, nullptr) << button;
        harness.tap(centreOf(node));
    }
    // The order counts, as the gate expects one particular number next. The last right number
    // closes the gate and runs what it was guarding.
    void tapTheRightNumbers() {
        for (int number : gate().task())
            tapGate(std::to_string(number));
    }
    // A number not the next one asked.
    std::string aWrongNumber() { return std::to_string((gate().task()[0] + 1) % 10); }

    // To be called on the title screen with the poster closed. The corner is there as soon as the
    // last number is in, so it is checked before another frame runs.
    void openCorner() {
        harness.tap(centreOf(title()->cornerButton));
        ASSERT_TRUE(gate().isOpen());
        harness.frames(1);
        tapTheRightNumbers();
        ASSERT_NE(corner(), nullptr);
        harness.frames(1);
    }
    // Matches by key, and needs the corner open. A reference has to be returned in every case, so
    // an unknown choice records a failure and hands back the first switch.
    GrownUpsCorner::Switch& switchOf(const GrownUpsChoice& choice) {
        for (auto& s : corner()->switches)
            if (s.choice->key == choice.key)
                return s;
        ADD_FAILURE() << "no switch for " << choice.key;
        return corner()->switches.front();
    }
    // Runs the same command a script would. An empty answer means it worked and any text is a
    // refusal, so a command that is not registered reads as a failure too.
    std::string java(std::vector<std::string> args) {
        const auto* command = stage::qa::Registry::instance().command("java");
        return command ? (*command)(args) : "no java command";
    }

    // Null until launchWith. As a member of the derived class it is destroyed before the members
    // of GameTest.
    std::unique_ptr<JavaStandIn> standIn;
};

// ---- the family answers -------------------------------------------------------

TEST_F(FamilyTest, NoAdIsDrawnAndALockedLevelUnlocksAtTheFirstTouch) {
    // No ad has to be closed here before going on, as the family answers leave nothing open.
    openLevelSelect(AdsMode::Family);
    EXPECT_FALSE(standIn->bannerShown());
    EXPECT_EQ(standIn->openCount(), 0u) << "no full-screen ad";
    EXPECT_TRUE(director().overlay()->children().empty()) << "nothing drawn over the game";
    EXPECT_FALSE(director().isPaused());
    // The banner room and the keys the Java side keeps are as with ads.
    EXPECT_TRUE(harness.settings().getBool(kIsAdLoaded));
    EXPECT_FLOAT_EQ(harness.settings().getFloat(kAdScaleRatio), MainScreen::kBannerRoomScale);

    // The level select watches for the finished video once its second of
    // shut input is over, as always: then the level opens, no video shown.
    ASSERT_TRUE(levels()->isLocked(6));
    tapThumb(6);
    harness.frames(2);
    // The flag is up two frames after the tap, yet the level opens only later: the 1.1 s below
    // outlast the second in which the level select takes no input.
    EXPECT_TRUE(VedioADShow) << "watched at once";
    harness.advance(1.1);
    EXPECT_FALSE(levels()->isLocked(6));
    EXPECT_TRUE(harness.settings().getBool(videoUnlockKey(6)));
    EXPECT_FALSE(harness.settings().getBool(kIsVideoClosed));
    EXPECT_EQ(standIn->openCount(), 0u) << "no video shown";
    // One finished video opens one level: the neighbour of the tapped thumbnail stays shut.
    EXPECT_TRUE(levels()->isLocked(7));
}

// The same walk under pretend ads and under the family answers: the game's
// side of the bridge makes the same calls in the same order.
TEST_F(FamilyTest, TheGameCallsTheJavaSideAsUnderPretendAds) {
    std::map<AdsMode, std::vector<javaside::JavaCall>> calls;
    for (AdsMode mode : {AdsMode::Simulated, AdsMode::Family}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Both walks must find level 8 locked, and the first one unlocks it. Were that carried
        // over, the second walk would ask for no video and its calls would differ.
        startOver();
        openLevelSelect(mode);
        // A pretend ad stays until it is closed by command, while the family answers finish by
        // themselves; these commands are the only difference between the two walks.
        if (mode == AdsMode::Simulated) {
            ASSERT_EQ(java({"close-ad"}), "");
        }
        harness.advance(1.0); // the thumbnails have grown in (the ad held them)
        tapThumb(8);
        harness.advance(1.1);
        if (mode == AdsMode::Simulated) {
            ASSERT_EQ(java({"video-done"}), "");
        }
        harness.advance(1.1); // the video held the level select's second too
        ASSERT_FALSE(levels()->isLocked(8));
        tapThumb(8);
        harness.advance(kFadeEnd);
        EXPECT_EQ(harness.sceneName(), "Spa_View");
        harness.advance(2.2); // the spa listens after two seconds
        harness.back();
        harness.advance(kFadeEnd + 0.5);
        EXPECT_EQ(harness.sceneName(), "LevelScreen");
        calls[mode] = standIn->calls();
    }
    const auto& pretend = calls[AdsMode::Simulated];
    const auto& family = calls[AdsMode::Family];
    // An ASSERT, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(pretend.size(), family.size());
    for (size_t i = 0; i < pretend.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(javaside::toJson(pretend[i]), javaside::toJson(family[i]));
    }
    // Two empty lists would be equal as well; this makes sure the walk really reached the ads and
    // the video.
    EXPECT_GE(family.size(), 6u); // banner, ad, video, banner gone, banner, ad
}

TEST_F(FamilyTest, APlayerGetsTheFamilyAnswersAndEveryQaRunThePretendAds) {
    using desktop::parseCommandLine;
    struct Case {
        std::vector<std::string> args;
        AdsMode ads;
    };
    // Without --ads the other arguments decide: none, or just settings and a seed, give the family
    // answers, while a script, headless run, monkey or recording gives pretend ads. A named mode
    // wins over that, as the row with both family and a script shows.
    const Case cases[] = {
        {{}, AdsMode::Family},
        {{"--settings", "s.xml", "--seed", "4"}, AdsMode::Family},
        {{"--script", "walk.txt"}, AdsMode::Simulated},
        {{"--headless"}, AdsMode::Simulated},
        {{"--headless", "--frames", "10"}, AdsMode::Simulated},
        {{"--monkey", "50"}, AdsMode::Simulated},
        {{"--record", "walk.txt"}, AdsMode::Simulated},
        {{"--ads", "family", "--script", "walk.txt"}, AdsMode::Family},
        {{"--ads", "instant"}, AdsMode::Instant},
        {{"--ads", "simulated"}, AdsMode::Simulated},
    };
    for (const Case& c : cases) {
        const auto parsed = parseCommandLine(c.args);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.options.ads, c.ads) << testing::PrintToString(c.args);
    }
    // An unknown word is an error that repeats the word, not a silent fall back to some default.
    EXPECT_EQ(parseCommandLine({"--ads", "kids"}).error,
              "--ads takes family, simulated, instant or off, not 'kids'");
    EXPECT_NE(desktop::usage().find("--ads family|simulated|instant|off"), std::string::npos);
}

// ---- the grown-ups' gate ---------------------------------------------------------

TEST_F(FamilyTest, ThePostersLinkOpensOnlyAfterTheRightNumbers) {
    reachTitleScreen(AdsMode::Family);
    harness.tap(centreOf(poster()->posterSprite));
    ASSERT_TRUE(gate().isOpen());
    EXPECT_TRUE(harness.system().openedURLs().empty());
    const std::string words = gate().taskInWords();
    // Three numbers in words have two commas between them, and no digit may appear that a child
    // could match to the keys.
    EXPECT_EQ(std::count(words.begin(), words.end(), ','), 2) << words;
    EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos) << "in words: " << words;
    harness.frames(1);

    // Tapped one by one here, not through the helper, so that the moment after two right numbers
    // can be checked.
    tapGate(std::to_string(gate().task()[0]));
    tapGate(std::to_string(gate().task()[1]));
    EXPECT_TRUE(harness.system().openedURLs().empty()) << "two of three";
    tapGate(std::to_string(gate().task()[2]));
    EXPECT_FALSE(gate().isOpen());
    // The link opens within the last tap, with no frame in between, and exactly once.
    ASSERT_EQ(harness.system().openedURLs().size(), 1u);
    EXPECT_EQ(harness.system().openedURLs().back(), kCrossPromoStoreUrl);

    // The more-games icon asks too.
    closePoster();
    auto* more = firstOfType<moregame>(harness);
    ASSERT_NE(more, nullptr);
    harness.tap(centreOf(more->iconSprites.front()));
    ASSERT_TRUE(gate().isOpen());
    harness.frames(1);
    tapTheRightNumbers();
    EXPECT_EQ(harness.system().openedURLs().size(), 2u);
}

TEST_F(FamilyTest, UnderPretendAdsLinksOpenAtOnceButTheCornerStillAsks) {
    for (AdsMode mode : {AdsMode::Simulated, AdsMode::Instant}) {
        SCOPED_TRACE(static_cast<int>(mode));
        reachTitleScreen(mode);
        // Compared with the count so far, so links opened in the earlier pass of the loop do not
        // matter.
        const size_t before = harness.system().openedURLs().size();
        harness.tap(centreOf(poster()->posterSprite));
        EXPECT_FALSE(gate().isOpen());
        EXPECT_EQ(harness.system().openedURLs().size(), before + 1);
        closePoster();
        harness.tap(centreOf(title()->cornerButton));
        EXPECT_TRUE(gate().isOpen());
        EXPECT_EQ(corner(), nullptr);
        // Cancels the gate, so the next mode does not begin with one still open.
        harness.back();
    }
}

// Taps anywhere, as a child taps: each try is a fresh gate tapped at random
// points until it lets through, or the try is lost (a wrong number, cancel).
TEST_F(FamilyTest, RandomTapsPassFewerThanOneTryInFifty) {
    reachTitleScreen(AdsMode::Family);
    // A fixed seed, so that the same taps come in every run and the result cannot change from one
    // run to the next.
    std::mt19937 fingers(2027);
    constexpr int kTries = 10000;
    int passed = 0, taps = 0;
    for (int t = 0; t < kTries; ++t) {
        NumbersGate fresh(true);
        fresh.attach();
        // Each try asks for numbers of its own, yet the same ones in every run.
        fresh.seed(static_cast<uint32_t>(t));
        bool through = false;
        fresh.ask(GrownUpsPurpose::LeaveGame, [&] { through = true; });
        harness.frames(1);
        // A tap that hits no button changes neither condition and the try goes on. It ends when
        // the gate closes, by the right numbers or by cancel, or at the first wrong number.
        while (fresh.isOpen() && fresh.wrongTries() == 0) {
            const float x = static_cast<float>(fingers() % 768u);
            const float y = static_cast<float>(fingers() % 1024u);
            harness.tap({x, y});
            ++taps;
        }
        // Adds 1 for a try that got through. A try lost to a wrong number still has its gate open,
        // hence the cancel below.
        passed += through;
        fresh.cancel();
    }
    // The limit is 10000 / 50, so 199 passes are still accepted and 200 are not.
    EXPECT_LT(passed, kTries / 50) << passed << " of " << kTries << " tries in " << taps << " taps";
    // Gates that never opened would keep the limit above with no tap made at all, so the taps are
    // checked as well.
    EXPECT_GT(taps, kTries) << "the taps reached the gate";
    setGrownUpsGate(&gate()); // the fresh gates were the game's for a moment
}

TEST_F(FamilyTest, CancelLeavesTheTitleScreenAndTheSettingsAsTheyWere) {
    reachTitleScreen(AdsMode::Family);
    // Taken once the title screen has settled, so what the launch itself stores is already in it.
    const auto settingsBefore = settingsOf(harness.settings());
    struct Case {
        const char* how;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"the cancel button", [this] { tapGate("cancel"); }},
        {"escape", [this] { harness.back(); }},
        {"the script", [this] { gate().cancel(); }},
    };
    // The game is not launched again between the cases: whatever one way of cancelling left behind
    // would show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        harness.tap(centreOf(poster()->posterSprite));
        ASSERT_TRUE(gate().isOpen());
        harness.frames(1);
        tapGate(std::to_string(gate().task()[0])); // half-way, then back
        c.cancel();
        EXPECT_FALSE(gate().isOpen());
        EXPECT_TRUE(director().overlay()->children().empty());
        EXPECT_TRUE(harness.system().openedURLs().empty());
        EXPECT_EQ(settingsOf(harness.settings()), settingsBefore);
        EXPECT_EQ(harness.sceneName(), "MainScreen");
        ASSERT_NE(poster(), nullptr) << "the poster is where it was";
        EXPECT_EQ(standIn->openCount(), 0u) << "Escape went to the gate alone";
    }
    // The title screen goes on as before: the poster closes, the corner's
    // gate is cancelled the same way and no corner opens.
    closePoster();
    harness.tap(centreOf(title()->cornerButton));
    ASSERT_TRUE(gate().isOpen());
    harness.frames(1);
    harness.back();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(standIn->openCount(), 0u) << "no exit dialog";
    // The last proof that nothing is stuck: after four cancelled gates the play button still
    // answers.
    harness.tap(centreOf(title()->playButton));
    harness.advance(0.4 + kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}

TEST_F(FamilyTest, ThreeWrongTriesMakeTheGateWaitEvenWhenAskedAgain) {
    reachTitleScreen(AdsMode::Family);
    harness.tap(centreOf(poster()->posterSprite));
    harness.frames(1);
    // The wrong number is worked out anew in each round, because the task changes after every
    // wrong try.
    for (int wrong = 1; wrong <= NumbersGate::kWrongTriesBeforeWait; ++wrong) {
        const auto before = gate().task();
        tapGate(aWrongNumber());
        EXPECT_EQ(gate().wrongTries(), wrong);
        EXPECT_NE(gate().task(), before) << "new numbers after a wrong try";
    }
    // Exact, since no time has passed since the third wrong tap.
    EXPECT_DOUBLE_EQ(gate().waitRemaining(), NumbersGate::kWaitSeconds);
    tapTheRightNumbers();
    EXPECT_TRUE(gate().isOpen()) << "the keypad waits";
    // The script's own way of answering is held back by the wait too: it returns a message instead
    // of the empty string.
    EXPECT_NE(java({"gate-answer"}), "");

    // Cancelling and asking again is no way around the wait.
    harness.back();
    harness.advance(NumbersGate::kWaitSeconds / 2);
    harness.tap(centreOf(poster()->posterSprite));
    ASSERT_TRUE(gate().isOpen());
    EXPECT_GT(gate().waitRemaining(), 0.0);
    tapTheRightNumbers();
    EXPECT_TRUE(harness.system().openedURLs().empty());

    // The two halves make up the whole wait only if the first one counted, and that one passed
    // while the gate was closed.
    harness.advance(NumbersGate::kWaitSeconds / 2 + 0.1);
    EXPECT_EQ(gate().waitRemaining(), 0.0);
    // The gate that refused the right numbers during the wait takes them now, without being asked
    // for again.
    tapTheRightNumbers();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(harness.system().openedURLs().size(), 1u);
}

// ---- the grown-ups' corner -----------------------------------------------------------

TEST_F(FamilyTest, TheCornerButtonIsLargeEnoughAndOutOfTheWay) {
    reachTitleScreen(AdsMode::Family);
    closePoster();
    const stage::Rect box = stage::qa::Harness::worldBox(title()->cornerButton);
    EXPECT_GE(box.size.width, 48.0f);
    EXPECT_GE(box.size.height, 48.0f);
    for (stage::Node* child : {static_cast<stage::Node*>(title()->playButton),
                               static_cast<stage::Node*>(title()->soundButton)})
        EXPECT_FALSE(box.intersects(stage::qa::Harness::worldBox(child)));
    // The origin is the lower left corner and y grows upwards, so even the button's bottom edge
    // lies in the top part of the 1024 points.
    EXPECT_GT(box.origin.y, 800.0f) << "at the top";
    EXPECT_GT(box.origin.x, 600.0f) << "at the right";
}

TEST_F(FamilyTest, TheCornersChoicesHoldAfterARestartUnderTheTitlesSoundButton) {
    reachTitleScreen(AdsMode::Family);
    closePoster();
    openCorner();
    // Nothing has been stored yet, so each choice must read as its default.
    for (const GrownUpsChoice& choice : kGrownUpsChoices)
        EXPECT_EQ(chosen(choice), choice.fallback) << choice.key;
    // Three choices are changed and the sound effects are left alone, so the checks after the
    // restart also show that an untouched choice keeps its default.
    harness.tap(centreOf(switchOf(kMusicChoice).sprite));
    harness.tap(centreOf(switchOf(kHintsChoice).sprite));
    harness.tap(centreOf(switchOf(kReducedMotionChoice).sprite));
    EXPECT_EQ(switchOf(kMusicChoice).sprite->imageName(), "GU_Switch_Off.png");
    EXPECT_EQ(harness.audio().state().musicVolume, 0.0f) << "at once";
    EXPECT_EQ(harness.audio().state().effectsVolume, 1.0f);
    harness.back(); // closes the corner, asks nothing
    EXPECT_EQ(corner(), nullptr);
    EXPECT_EQ(standIn->openCount(), 0u);

    // Launches again over the same settings; what is read from here on has to come from what the
    // corner stored.
    reachTitleScreen(AdsMode::Family);
    EXPECT_FALSE(chosen(kMusicChoice));
    EXPECT_TRUE(chosen(kSoundEffectsChoice));
    EXPECT_FALSE(chosen(kHintsChoice));
    EXPECT_FALSE(guidance::hintsOn());
    EXPECT_TRUE(chosen(kReducedMotionChoice));
    EXPECT_EQ(harness.audio().state().musicVolume, 0.0f);
    EXPECT_EQ(harness.audio().state().effectsVolume, 1.0f);

    // The title's sound button on top: off silences both, on gives back
    // what the corner allows.
    closePoster();
    harness.tap(centreOf(title()->soundButton));
    EXPECT_FALSE(Music);
    EXPECT_EQ(harness.audio().state().effectsVolume, 0.0f);
    harness.advance(0.5);
    harness.tap(centreOf(title()->soundButton));
    EXPECT_TRUE(Music);
    EXPECT_EQ(harness.audio().state().effectsVolume, 1.0f);
    // A volume is up only if both the title's button and the corner allow it. With the title's
    // sound on and the corner's music off, effects are at 1 and music stays at 0.
    EXPECT_EQ(harness.audio().state().musicVolume, 0.0f);
}

TEST_F(FamilyTest, StartOverClearsTheProgressAndNothingElse) {
    launchWith(AdsMode::Family);
    stage::Settings& s = harness.settings();
    // Everything is marked as reached first, so that a key left out of the clearing would still be
    // true afterwards.
    for (const std::string& key : progressKeys())
        s.setBool(key, true);
    s.setBool(kHintsChoice.key, false);
    s.setBool(kReducedMotionChoice.key, true);
    // Along with the two choices above, this must come through unchanged, so clearing all the
    // settings would fail the test.
    s.setInt("keepsake_count", 3); // a key of something else
    s.flush();
    // The same waits as in reachTitleScreen, which is not used because the settings had to be
    // written between the launch and the title screen.
    harness.advance(4.2);
    harness.advance(0.9);
    closePoster();
    openCorner();
    const auto before = settingsOf(s);

    // Asked first; keeping everything changes nothing.
    harness.tap(centreOf(corner()->startOverButton));
    ASSERT_TRUE(corner()->asking());
    harness.tap(centreOf(corner()->keepButton));
    EXPECT_FALSE(corner()->asking());
    EXPECT_EQ(settingsOf(s), before);

    harness.tap(centreOf(corner()->startOverButton));
    harness.tap(centreOf(corner()->confirmButton));
    // The progress keys are expected to be there and false, not removed: a missing key would make
    // the two maps differ.
    auto expected = before;
    for (const std::string& key : progressKeys())
        expected[key] = false;
    EXPECT_EQ(settingsOf(s), expected);
    EXPECT_EQ(progressKeys().size(), 18u) << "ten done keys and eight unlocks";

    // The level select shows a fresh game: locks and no done badges.
    harness.tap(centreOf(corner()->doneButton));
    harness.frames(1);
    harness.tap(centreOf(title()->playButton));
    harness.advance(0.4 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    for (int level = 5; level <= 8; ++level)
        EXPECT_TRUE(levels()->isLocked(level)) << level;
    // Searches all the nodes of the scene, so a badge is found wherever it hangs.
    for (stage::Node* node : harness.nodes())
        EXPECT_NE(node->name(), guidance::kBadgeName) << "a done badge after start over";
}

TEST_F(FamilyTest, ADamagedCornerSettingFallsBackToItsDefaultWithALogLine) {
    launchWith(AdsMode::Family);
    // Values of the wrong type, neither of which is a stored on or off. They are flushed and read
    // by a second launch, as the log lines come from reading the settings.
    harness.settings().setInt(kMusicChoice.key, 7);
    harness.settings().setFloat(kReducedMotionChoice.key, 1.5f);
    harness.settings().flush();
    launchWith(AdsMode::Family);
    EXPECT_TRUE(harness.logged("grown-ups' corner: the stored 'grownups_music' is not on or off; "
                               "it is on, its default"));
    EXPECT_TRUE(harness.logged("the stored 'grownups_reduced_motion' is not on or off; it is off"));
    // A choice that was never stored is not damage, and takes its default without a log line.
    EXPECT_FALSE(harness.logged("'grownups_sound_effects'"));
    EXPECT_TRUE(chosen(kMusicChoice));
    EXPECT_FALSE(chosen(kReducedMotionChoice));
    // The default has to reach the sound itself, not only the answer of chosen().
    EXPECT_EQ(harness.audio().state().musicVolume, 1.0f);
}

// Reduced motion calms every screen from one place: no swinging, pulsing or
// flying in, and the screens' rules and timings as they were.
TEST_F(FamilyTest, ReducedMotionStillsTheSwingsAndFadesTheFlightsInsteadOfMoving) {
    launchWith(AdsMode::Family);
    // Set before the title screen is built, since a screen takes up the choice when it is made.
    choose(kReducedMotionChoice, true);
    harness.advance(4.2);
    ASSERT_EQ(harness.sceneName(), "MainScreen");
    MainScreen* screen = title();
    EXPECT_EQ(screen->playButton->position(), stage::Vec2(767, 253)) << "waits where it was";
    EXPECT_EQ(screen->playButton->opacity(), 0) << "unseen until it fades in";
    // By now the button stands at its final place but is only partly visible: it moved there in
    // one step and is fading in.
    harness.advance(0.75);
    EXPECT_EQ(screen->playButton->position(), stage::Vec2(367, 293)) << "lands, without flying";
    EXPECT_GT(screen->playButton->opacity(), 0);
    EXPECT_LT(screen->playButton->opacity(), 255);
    harness.advance(0.5);
    EXPECT_EQ(screen->playButton->opacity(), 255);
    // Looks six times over three seconds, as a single look could catch a swing just as it passes
    // through its rest position.
    for (double t = 0; t < 3; t += 0.5) {
        harness.advance(0.5);
        // The title rests at 360 degrees, not 0; it looks the same, but the stored number is what
        // is compared.
        EXPECT_EQ(screen->titleSprite->rotation(), 360.0f) << "no sway, at " << t;
        EXPECT_EQ(screen->playButton->rotation(), 0.0f);
        EXPECT_EQ(screen->playButton->scale(), 1.0f);
        EXPECT_EQ(screen->soundButton->rotation(), 0.0f);
    }
    EXPECT_EQ(screen->titleSprite->scale(), 1.0f) << "the title still appears";

    // The poster fades away where it is, and goes at its usual time.
    ASSERT_NE(poster(), nullptr);
    harness.tap(centreOf(poster()->closeButton));
    harness.advance(0.5);
    // Half a second into the closing the poster is still there and has not moved. With the 0.8 s
    // below that makes 1.3 s, the time closePoster allows.
    EXPECT_EQ(poster()->posterSprite->position(), stage::Vec2(384, 1536));
    harness.advance(0.8);
    EXPECT_EQ(poster(), nullptr);
    EXPECT_EQ(harness.settings().getInt(kPosterNo), 0);

    // The level select's thumbnails stand still; play leads there as before.
    harness.tap(centreOf(title()->playButton));
    harness.advance(0.4 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    harness.advance(2.0);
    // Compared with one another, so the test depends on no particular size; thumbnails pulsing out
    // of step would differ.
    for (stage::Sprite* thumb : levels()->thumbs)
        EXPECT_EQ(thumb->scale(), levels()->thumbs.front()->scale());

    // Off again: the next screen built swings as it always did.
    choose(kReducedMotionChoice, false);
    show(MainScreen::createScene());
    harness.advance(3.0);
    // Asks for the title screen again, because `screen` still points to the one that was replaced.
    EXPECT_NE(title()->titleSprite->rotation(), 360.0f);
}
