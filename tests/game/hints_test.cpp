// The idle hint: after six seconds without a touch a hand shows the next
// useful gesture of the screen; the next touch hides it and still does what
// it always did.
#include "GuidanceTest.h"
#include "LayoutChecks.h"
#include "ShaadiRun.h"
#include "app/GameState.h"
#include "platform/desktop/CommandLine.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/spa/Spa_View.h"
#include "services/Settings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace shaadi;

using stage::Vec2;

namespace {

// Time to wait for the hand: the six seconds and a frame or two.
constexpr double kJustBefore = guidance::kIdleSeconds - 0.2;
constexpr double kJustAfter = 0.3;

} // namespace

class HintTest : public GuidanceTest {
protected:
    // The hand shows after six idle seconds, not before; it starts on `from`
    // and, for a glide, arrives on `to`.
    void expectHint(const char* screen, const stage::Node* from, const stage::Node* to) {
        SCOPED_TRACE(screen);
        harness.advance(kJustBefore);
        EXPECT_FALSE(handShown()) << "no hand before six idle seconds";
        harness.advance(kJustAfter);
        ASSERT_TRUE(handShown()) << "the hand after six idle seconds";
        const stage::Vec2 start = hand()->position();
        EXPECT_NEAR(start.distance(pointOf(from)), 0, 1) << "the hand starts on its node";
        harness.advance(1.45);
        const stage::Vec2 end = to ? pointOf(to) : pointOf(from);
        EXPECT_NEAR(hand()->position().distance(end), 0, 1)
            << (to ? "the glide arrives on its target" : "a tap stays on its node");
    }
    // The touch's own effect is the screen's business; here the hand fades
    // at once and is gone after its fade.
    void expectHandGoes() {
        ASSERT_NE(hand(), nullptr);
        EXPECT_GT(hand()->numberOfRunningActions(), 0u);
        harness.advance(0.25);
        EXPECT_EQ(hand(), nullptr) << "the touch hides the hand";
    }
};

// ---- each screen's hint -----------------------------------------------------------

TEST_F(HintTest, EveryScreenShowsItsNextGestureAfterSixIdleSeconds) {
    {
        auto* levels = enter<LevelScreen>();
        expectHint("LevelScreen", levels->thumbs[0], nullptr);
    }
    {
        auto* mehndi = enter<MehdiLevelScreen>();
        expectHint("MehdiLevelScreen", mehndi->level1Button, nullptr);
    }
    {
        auto* dressup = enter<DressupLevelScreen>();
        expectHint("DressupLevelScreen", dressup->brideButton, nullptr);
    }
    {
        auto* spa = enter<Spa_View>();
        expectHint("Spa_View", spa->item(1), spa->mask1Sprite);
    }
    {
        auto* mehndi = enter<Lag_Mhedi>(true, [] { choise_mhedi_View = true; });
        expectHint("Lag_Mhedi", mehndi->coneSprite, mehndi->limbSprite);
    }
    {
        auto* haldi = enter<Haldi_View>();
        expectHint("Haldi_View", haldi->bottle, haldi->bowlPaste);
    }
    {
        auto* groom = enter<Boy_haldi>();
        expectHint("Boy_haldi", groom->bowlSprite, groom->characterSprite);
    }
    {
        auto* bride = enter<Dressup_View>();
        expectHint("Dressup_View", bride->itemThumbs[Dressup_View::kBindi][0], nullptr);
    }
    {
        auto* groom = enter<Dress_up_boy>();
        expectHint("Dress_up_boy", groom->categoryThumbs[Dress_up_boy::kOutfit], nullptr);
    }
    {
        auto* rings = enter<EngagementView>();
        expectHint("EngagementView", rings->covers[0], nullptr);
    }
    {
        auto* gajra = enter<GajaraView>();
        expectHint("GajaraView", gajra->styles[0], nullptr);
    }
    {
        auto* mandap = enter<MandapDecoration>();
        expectHint("MandapDecoration", mandap->button(1), nullptr);
    }
    {
        auto* card = enter<Invitationview>();
        expectHint("Invitationview", card->toolButtons[0], nullptr);
    }
}

// The hint follows the play: what is done is not shown again, and a wanted
// item on another page is reached by its arrow.
TEST_F(HintTest, TheHintMovesOnWithWhatIsDone) {
    {
        auto* spa = enter<Spa_View>();
        spa->stageDone[toolNumber(SpaTool::FaceMask)] = true;
        // The shower washes the mask off before the towel has drops to dry.
        expectHint("Spa_View, the mask done", spa->item(3), spa->mask1Sprite);
        for (int job = 1; job <= 6; ++job)
            spa->stageDone[static_cast<size_t>(job)] = true;
        harness.tap({384, 900});
        expectHint("Spa_View, page 1 done", spa->nextArrow, nullptr);
    }
    {
        auto* gajra = enter<GajaraView>();
        tapOn(gajra->styles[0]);
        harness.advance(0.6);
        tapOn(gajra->styles[1]);
        harness.advance(GajaraView::kLock); // the clock waits for the screen
        expectHint("GajaraView, page 1 worn", gajra->rightArrow, nullptr);
    }
    {
        auto* mehndi = enter<Lag_Mhedi>(true, [] { choise_mhedi_View = true; });
        mehndi->nextButton->setOpacity(255);
        expectHint("Lag_Mhedi, painted", mehndi->nextButton, nullptr);
    }
}

// The hand's anchor, where it points, is the tip of its finger: the top of
// the picture's paint, in the finger.
TEST_F(HintTest, TheHandPointsWithTheTipOfItsFinger) {
    enter<MandapDecoration>();
    harness.advance(guidance::kIdleSeconds + kJustAfter);
    auto* hand = dynamic_cast<stage::Sprite*>(this->hand());
    ASSERT_NE(hand, nullptr);
    const stage::Image& picture = layout::picture(hand->imageName());
    const int x = static_cast<int>(hand->anchorPoint().x * static_cast<float>(picture.width));
    const int y =
        static_cast<int>((1 - hand->anchorPoint().y) * static_cast<float>(picture.height));
    EXPECT_GE(layout::alphaAt(picture, x, y), 250) << "the anchor lies in the finger";
    int top = y;
    while (top > 0 && layout::alphaAt(picture, x, top - 1) > 20)
        --top;
    EXPECT_LE(y - top, 12) << "the anchor lies at the finger's tip";
    for (int row = 0; row + 2 < top; ++row)
        for (int column = 0; column < picture.width; ++column)
            ASSERT_LE(layout::alphaAt(picture, column, row), 20)
                << "nothing is higher than the tip";
}

// ---- the first touch --------------------------------------------------------------

TEST_F(HintTest, TheFirstTouchHidesTheHandAndDoesWhatItAlwaysDid) {
    {
        SCOPED_TRACE("the level select: the thumbnail shown opens its activity");
        auto* levels = enter<LevelScreen>();
        harness.advance(guidance::kIdleSeconds + kJustAfter);
        ASSERT_TRUE(handShown());
        tapOn(levels->thumbs[0]);
        expectHandGoes();
        harness.advance(1.1);
        EXPECT_EQ(harness.sceneName(), "MandapDecoration");
    }
    {
        SCOPED_TRACE("the haldi: the bottle shown pours its drops");
        auto* haldi = enter<Haldi_View>();
        harness.advance(guidance::kIdleSeconds + kJustAfter);
        ASSERT_TRUE(handShown());
        harness.down(onScreen(haldi->bottle));
        harness.move(haldi->convertToWorldSpace(Haldi_View::kTargetArea.center()));
        expectHandGoes();
        harness.up({0, 0});
        EXPECT_EQ(haldi->haldiBowl->opacity(), shaadi::kDimmedOpacity);
        harness.advance(3.5);
        EXPECT_EQ(haldi->haldiBowl->opacity(), 255) << "the bottle's step made the bowl usable";
    }
    {
        SCOPED_TRACE("the spa: a tap on the next arrow turns the page");
        auto* spa = enter<Spa_View>();
        harness.advance(guidance::kIdleSeconds + kJustAfter);
        ASSERT_TRUE(handShown());
        tapOn(spa->nextArrow);
        expectHandGoes();
        EXPECT_EQ(spa->page(), 1);
    }
    {
        SCOPED_TRACE("the rings: the card under the hand turns");
        auto* rings = enter<EngagementView>();
        harness.advance(guidance::kIdleSeconds + kJustAfter);
        ASSERT_TRUE(handShown());
        tapOn(rings->covers[0]);
        expectHandGoes();
        EXPECT_EQ(rings->openCount, 1);
        harness.advance(0.1);
        EXPECT_EQ(rings->covers[0]->scaleX(), 0) << "the card has turned";
    }
}

// Any touch that reaches the screen hides the hand and starts the six seconds
// again, also one the screen does nothing with.
TEST_F(HintTest, ATouchOnNothingHidesTheHandAndTheClockStartsAgain) {
    enter<MandapDecoration>();
    harness.advance(guidance::kIdleSeconds + kJustAfter);
    ASSERT_TRUE(handShown());
    harness.tap({384, 700});
    expectHandGoes();
    harness.advance(kJustBefore - 0.25);
    EXPECT_FALSE(handShown());
    harness.advance(kJustAfter);
    EXPECT_TRUE(handShown());
}

// The clock waits while the screen would not take a touch: a finger held
// down, the gate closed by a step of the play.
TEST_F(HintTest, NoHandWhileAFingerIsDownOrTheScreenIsBusy) {
    {
        SCOPED_TRACE("a finger held on nothing");
        enter<MandapDecoration>();
        harness.down({384, 700});
        harness.advance(2 * guidance::kIdleSeconds);
        EXPECT_FALSE(handShown());
        harness.up({384, 700});
        harness.advance(kJustBefore);
        EXPECT_FALSE(handShown());
        harness.advance(kJustAfter);
        EXPECT_TRUE(handShown());
    }
    {
        SCOPED_TRACE("the haldi's bottle step keeps the screen busy for 3.5 s");
        auto* haldi = enter<Haldi_View>();
        harness.down(onScreen(haldi->bottle));
        harness.move(haldi->convertToWorldSpace(Haldi_View::kTargetArea.center()));
        harness.up({0, 0});
        harness.advance(3.5 + kJustBefore);
        EXPECT_FALSE(handShown());
        harness.advance(kJustAfter);
        ASSERT_TRUE(handShown());
        EXPECT_NEAR(hand()->position().distance(pointOf(haldi->haldiBowl)), 0, 1)
            << "the tool the bottle made usable is next";
    }
}

// Hints are on by default; the stored setting or this run turn them off.
TEST_F(HintTest, TheSettingAndTheRunTurnHintsOff) {
    struct Case {
        const char* name;
        bool run;
        int setting; // -1: no key
        bool shown;
    };
    const Case cases[] = {
        {"no key: on", true, -1, true},
        {"hints true", true, 1, true},
        {"hints false", true, 0, false},
        {"this run off, hints true", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter<LevelScreen>(c.run, [this, &c] {
            if (c.setting >= 0)
                harness.settings().setBool(guidance::kHintsSetting, c.setting == 1);
        });
        harness.advance(3 * guidance::kIdleSeconds);
        EXPECT_EQ(handShown(), c.shown);
        EXPECT_EQ(harness.findByImage(guidance::kHandImage) != nullptr, c.shown);
    }
}

// ---- QA runs ------------------------------------------------------------------------

// A script sees no new node: it waits on the level select and in the spa far
// longer than six seconds, and the hand never comes.
TEST(HintQa, AScriptedRunShowsNoHint) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("shaadi-hints-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream walk(std::string(SHAADI_TEST_FIXTURE_DIR) +
                       "/../../docs/scripts/walk-to-spa.txt");
    ASSERT_TRUE(walk) << "the documented walk";
    std::ofstream script(dir / "walk.txt");
    script << walk.rdbuf() << "wait 8\nexpect-no-image " << guidance::kHandImage << "\ndump "
           << (dir / "spa.json").string() << "\n";
    script.close();
    const shaadi_process::Outcome r =
        shaadi_process::run("--seed 1 --settings " + (dir / "s.xml").string() + " --script " +
                            (dir / "walk.txt").string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(readDump(dir / "spa.json").dump().find(guidance::kHandName), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(HintQa, TheCommandLineTakesNoHints) {
    EXPECT_FALSE(desktop::parseCommandLine({}).options.noHints);
    const desktop::ParseResult parsed = desktop::parseCommandLine({"--no-hints", "--headless"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.noHints);
    EXPECT_NE(desktop::usage().find("--no-hints"), std::string::npos);
    EXPECT_EQ(shaadi_process::run("--no-hints --frames 2").code, 0);
}

// --hints lets a script show the hand (the pictures of it are taken so); the
// stored setting still has the last word, and it goes with no --no-hints.
TEST(HintQa, HintsAskedForOnTheCommandLineComeInAScript) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("shaadi-hints-on-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "levels.txt") << "wait 5.5\ntap-image close.png\nwait 1.5\n"
                                         "tap-image MS_Play.png\nwait 3.5\n"
                                         "expect-scene LevelScreen\nwait 7\ndump "
                                      << (dir / "levels.json").string() << "\n";
    struct Case {
        const char* name;
        const char* settings; // the settings file's text; none: a fresh file
        bool shown;
    };
    const Case cases[] = {
        {"a fresh settings file", nullptr, true},
        {"the setting hints=false", "<map><boolean name=\"hints\" value=\"false\" /></map>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "s.xml");
        if (c.settings)
            std::ofstream(dir / "s.xml") << c.settings;
        const shaadi_process::Outcome r = shaadi_process::run(
            "--hints --ads instant --seed 1 --settings " + (dir / "s.xml").string() + " --script " +
            (dir / "levels.txt").string());
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(readDump(dir / "levels.json").dump().find(guidance::kHandName) !=
                      std::string::npos,
                  c.shown);
    }
    std::filesystem::remove_all(dir);

    const desktop::ParseResult parsed = desktop::parseCommandLine({"--hints", "--script", "f"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.hints);
    EXPECT_FALSE(desktop::parseCommandLine({"--hints", "--no-hints"}).ok());
    EXPECT_NE(desktop::usage().find("--hints "), std::string::npos);
}

// Typing touches nothing, yet a player writing a name on the card is not
// lost: no hand comes over the card while a name takes typing, and it comes
// again once the name is put away.
TEST_F(HintTest, NoHandComesWhileANameIsTyped) {
    auto* card = enter<Invitationview>();
    tapOn(card->brideName);
    for (int k = 0; k < 10; ++k) {
        harness.type("a");
        harness.advance(1);
        EXPECT_EQ(hand(), nullptr) << "a hand " << k + 1 << " s into typing";
    }
    harness.editKey(stage::EditKey::Done);
    harness.advance(8);
    EXPECT_NE(hand(), nullptr);
}
