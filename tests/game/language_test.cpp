// The game in Hindi: the language asked for, stored or the system's, kept
// across a restart; every screen drawn from the Hindi pictures with none
// missing; the corner's words and its language button.
#include "GameTest.h"
#include "app/GameLanguage.h"
#include "scene/Label.h"
#include "scenes/SceneClasses.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/keepsakes/LookbookScreen.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/GrownUpsCorner.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/menus/WebPoster.h"
#include "scenes/spa/Spa_View.h"
#include "services/Language.h"
#include "services/Settings.h"

#include <functional>

using namespace shaadi;

namespace {

// The tests launch the game with a language request and check which language is in use and which
// is stored, two things kept apart: a system or browser language can be in use while the stored
// setting stays 0. Settings outlast a restart of the harness, so a stored choice can be set
// against a later request. The last tests change the language through the corner's button, which
// brings up a fresh title with a new corner on it. The request and the current language outlive a
// test, so both are put back at its end.
class LanguageTest : public GameTest {
protected:
    void TearDown() override {
        setLanguageRequest({});
        stage::Language::set(stage::Language::kDefault);
        GameTest::TearDown();
    }
    // The request has to be in place before the launch, which settles the language from it. Its
    // first field is a language asked for outright, which is stored; its second is the system's,
    // which is not.
    void launchAsking(LanguageRequest request) {
        setLanguageRequest(std::move(request));
        launch();
    }
    // The choice as a number: 0 for none made, 1 for English, 2 for Hindi.
    int stored() { return harness.settings().getInt(kLanguageSetting); }
};

TEST_F(LanguageTest, TheLanguageAskedForIsStoredAndSurvivesARestart) {
    launchAsking({"hi", ""});
    EXPECT_EQ(stage::Language::current(), "hi");
    EXPECT_EQ(stored(), 2);

    setLanguageRequest({"", "en"}); // the system says English now: the choice stays
    harness.restart();
    harness.frames(1);
    EXPECT_EQ(stage::Language::current(), "hi");

    // A language asked for outright beats the stored one and replaces it, so the setting goes from
    // 2 to 1.
    setLanguageRequest({"en", ""});
    harness.restart();
    harness.frames(1);
    EXPECT_EQ(stage::Language::current(), "en");
    EXPECT_EQ(stored(), 1);
}

TEST_F(LanguageTest, WithNothingStoredTheSystemsLanguageServesWhereTheGameHasIt) {
    struct Case {
        const char* system;
        const char* expected;
    };
    // "ta" is a real language the game lacks, and it ends in English just as an empty one does.
    for (const Case& c : {Case{"hi", "hi"}, Case{"ta", "en"}, Case{"", "en"}, Case{"en", "en"}}) {
        SCOPED_TRACE(c.system);
        launchAsking({"", c.system});
        EXPECT_EQ(stage::Language::current(), c.expected);
        // Were the system's language stored, it would count as a choice and hold against a later
        // change of the system's language.
        EXPECT_EQ(stored(), 0) << "the system's language is not a choice";
    }
}

// The web's system language: the first of the browser's languages the game
// has, by each tag's language, with a stored choice above it.
TEST_F(LanguageTest, TheBrowsersFirstLanguageTheGameHasServesUnlessAChoiceIsStored) {
    struct Case {
        const char* browser;
        const char* expected;
    };
    // A tag counts by the part before its hyphen, in either case, so "hi-IN" and "HI" both give
    // Hindi. Order decides between two the game has: "en-US,hi-IN" stays English. "fr-FR,ta,hi"
    // passes over two it lacks, and a list with none, or only commas, ends in English.
    for (const Case& c : {Case{"hi-IN,en-GB", "hi"}, Case{"fr-FR,ta,hi", "hi"},
                          Case{"en-US,hi-IN", "en"}, Case{"HI", "hi"}, Case{"hil,hi-IN", "hi"},
                          Case{"mr-IN,ta-IN", "en"}, Case{"", "en"}, Case{",,", "en"}}) {
        SCOPED_TRACE(c.browser);
        launchAsking({"", firstGameLanguage(c.browser)});
        EXPECT_EQ(stage::Language::current(), c.expected);
        EXPECT_EQ(stored(), 0) << "the browser's language is not a choice";
    }
    launchAsking({"en", ""});
    setLanguageRequest({"", firstGameLanguage("hi-IN,hi")});
    // A restart keeps the 1 stored by the launch above, which the browser's Hindi then has to lose
    // to.
    harness.restart();
    harness.frames(1);
    EXPECT_EQ(stage::Language::current(), "en") << "the stored choice wins";
}

TEST_F(LanguageTest, EveryScreenInHindiIsDrawnWithNoPictureMissing) {
    launchAsking({"hi", ""});
    // These are functions, not scenes, so each screen is built in its own turn of the loop, with
    // Hindi already in use.
    const std::function<stage::RefPtr<stage::Scene>()> screens[] = {
        &MainScreen::createScene,       &LevelScreen::createScene,
        &MehdiLevelScreen::createScene, &DressupLevelScreen::createScene,
        &Spa_View::createScene,         &Haldi_View::createScene,
        &Boy_haldi::createScene,        &Lag_Mhedi::createScene,
        &Dressup_View::createScene,     &Dress_up_boy::createScene,
        &EngagementView::createScene,   &GajaraView::createScene,
        &MandapDecoration::createScene, &Invitationview::createScene,
        &LookbookScreen::createScene,
    };
    // Fifteen screens and the splash make sixteen. A scene class added to the game but not to this
    // list fails here, so no screen goes unchecked.
    EXPECT_EQ(std::size(screens) + 1, sceneClassNames().size()) << "every screen but the splash";
    for (const auto& screen : screens) {
        show(screen());
        SCOPED_TRACE(harness.sceneName());
        harness.advance(1.5);
        EXPECT_EQ(stage::Language::current(), "hi");
    }
    // TearDown fails the test on a line naming a missing picture, the
    // Hindi ones ("missing image 'hi/...'") among them.
}

TEST_F(LanguageTest, TheCornersWordsAreHindiAndItsButtonChangesTheLanguage) {
    launchAsking({"hi", ""});
    show(MainScreen::createScene());
    GrownUpsCorner* corner = GrownUpsCorner::openOver(harness.layer());
    ASSERT_NE(corner, nullptr);
    harness.frames(1);
    EXPECT_EQ(stage::Language::words("Grown-ups' corner"), "बड़ों का कोना");
    // The number is carried over into the Hindi sentence.
    EXPECT_EQ(stage::Language::words("Please wait 7 s"), "7 सेकंड रुको");
    // A list is put into Hindi word by word, but one word without Hindi, as in the next check,
    // leaves the whole list as it was.
    EXPECT_EQ(stage::Language::words("seven, two, nine"), "सात, दो, नौ");
    EXPECT_EQ(stage::Language::words("seven, Bluetooth"), "seven, Bluetooth") << "all or nothing";

    tapOn(corner->languageButton);
    harness.frames(2);
    EXPECT_EQ(stage::Language::current(), "en");
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(harness.sceneName(), "MainScreen");
    // The old corner went with the old title, so the new one is looked up and the earlier pointer
    // is not used again.
    GrownUpsCorner* reopened = firstOfType<GrownUpsCorner>(harness);
    ASSERT_NE(reopened, nullptr) << "the corner stays open over a fresh title";
    EXPECT_EQ(stage::Language::words("Grown-ups' corner"), "Grown-ups' corner");

    tapOn(reopened->languageButton);
    harness.frames(2);
    EXPECT_EQ(stage::Language::current(), "hi");
    EXPECT_EQ(stored(), 2);
}

// The poster, closed before the corner opened, stays away after Done, with
// the language switched or not, and the title beneath answers its buttons.
TEST_F(LanguageTest, ThePosterClosedBeforeTheCornerStaysAwayAfterDone) {
    // From English, one switch ends in Hindi; two end in English again, but over a title that has
    // been replaced twice.
    for (const int switches : {0, 1, 2}) {
        SCOPED_TRACE(switches);
        launchAsking({"en", ""});
        harness.advance(4.2 + 0.9); // the splash, then the poster slides in
        ASSERT_EQ(harness.sceneName(), "MainScreen");
        ASSERT_NE(firstOfType<WebPoster>(harness), nullptr);
        tapOn(firstOfType<WebPoster>(harness)->closeButton);
        harness.advance(1.3);
        ASSERT_EQ(firstOfType<WebPoster>(harness), nullptr);

        ASSERT_NE(GrownUpsCorner::openOver(harness.layer()), nullptr);
        harness.frames(1);
        for (int i = 0; i < switches; ++i) {
            // Looked up on every turn, since each switch puts a new corner in place of the last.
            tapOn(firstOfType<GrownUpsCorner>(harness)->languageButton);
            harness.frames(2);
        }
        EXPECT_EQ(stage::Language::current(), switches == 1 ? "hi" : "en");
        tapOn(firstOfType<GrownUpsCorner>(harness)->doneButton);
        harness.advance(2.0);
        EXPECT_EQ(firstOfType<GrownUpsCorner>(harness), nullptr);
        EXPECT_EQ(firstOfType<WebPoster>(harness), nullptr) << "no poster after Done";
        EXPECT_EQ(harness.findByImage("Banner2.png"), nullptr);

        // The layer is asked for afresh because a switch replaces the title. Reaching the next
        // screen shows that the tap got through to the button.
        tapOn(dynamic_cast<MainScreen*>(harness.layer())->playButton);
        harness.advance(1.5);
        EXPECT_EQ(harness.sceneName(), "LevelScreen") << "nothing over the title keeps its touches";
    }
}

// The web fetches a chosen language's pictures when it is told of the choice.
TEST_F(LanguageTest, ThePlatformIsToldOfEveryLanguageChosenAndOfNoneElse) {
    std::vector<std::string> told;
    // The callback holds a reference to the local list, so it must be taken away before the list
    // goes out of scope; TearDown does not do it.
    setWhenLanguageChosen([&told](const std::string& code) { told.push_back(code); });
    launchAsking({"", "hi"});
    EXPECT_TRUE(told.empty()) << "the system's language at launch is no choice";
    show(MainScreen::createScene());
    GrownUpsCorner* corner = GrownUpsCorner::openOver(harness.layer());
    ASSERT_NE(corner, nullptr);
    harness.frames(1);
    // The game is in Hindi here, so the button chooses English, the one entry expected at the end.
    tapOn(corner->languageButton);
    harness.frames(2);
    // A code the game lacks is not passed on, so the list does not grow.
    chooseLanguage("ta"); // not one of the game's
    setWhenLanguageChosen({});
    EXPECT_EQ(told, std::vector<std::string>{"en"});
}

} // namespace
