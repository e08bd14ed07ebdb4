// Looks kept from the screens, found again after a restart and worn again.
#include "GameTest.h"
#include "app/GameState.h"
#include "app/keepsakes/LookExport.h"
#include "app/keepsakes/LookStore.h"
#include "backends/sdl/SdlImageLoader.h"
#include "platform/desktop/Lookbook.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Dump.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/keepsakes/Keeping.h"
#include "scenes/keepsakes/LookbookScreen.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/LevelScreen.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using shaadi::keepsakes::lookStore;

// The share of channels of two frames of one size more than a tenth apart.
double shareOfPixelsApart(const stage::Image& a, const stage::Image& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty())
        return 1;
    size_t apart = 0;
    for (size_t k = 0; k < a.rgba.size(); ++k)
        apart += std::abs(int(a.rgba[k]) - int(b.rgba[k])) > 24;
    return static_cast<double>(apart) / static_cast<double>(a.rgba.size());
}

// The desktop's own lookbook in a folder of the test's, kept across restarts,
// and the frame read back from the offscreen window.
class LookbookGameTest : public DrawnFor<GameTest> {
protected:
    LookbookGameTest() {
        std::string pattern = (fs::temp_directory_path() / "lookbook-game-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~LookbookGameTest() override {
        lookbook.reset();
        shaadi::keepsakes::setFrameCapture({});
        fs::remove_all(folder);
    }
    void beforeLaunch() override {
        // The process ends: the keeps still waiting are read back while
        // its renderer lives, as the game's end does.
        shaadi::keepsakes::setFrameCapture({});
        DrawnFor<GameTest>::beforeLaunch();
        // A restart is a new process: its lookbook reads the folder afresh.
        lookbook.reset();
        lookbook = std::make_unique<shaadi::desktop::DesktopLookbook>(folder);
        shaadi::keepsakes::setFrameCapture([this] { return runtime->captureFrameLater(); });
    }

    // The keep button's tap, and the frames until its word is on screen.
    void tapKeep() {
        stage::Node* button = harness.findByName(shaadi::keepsakes::kKeepButtonName);
        ASSERT_NE(button, nullptr);
        tapOn(button);
        framesUntilThePicturesAreBack();
        lookStore().finishWriting();
        harness.frames(2);
    }
    // The GPU draws the kept pictures in its own time, while headless
    // frames take none: frames go on as the game's would until they are
    // read back, each asked about without waiting.
    void framesUntilThePicturesAreBack() {
        using namespace std::chrono;
        const auto giveUp = steady_clock::now() + seconds(10);
        while (shaadi::keepsakes::keepsWaiting() > 0 && steady_clock::now() < giveUp) {
            harness.frames(1);
            std::this_thread::sleep_for(milliseconds(1));
        }
        ASSERT_EQ(shaadi::keepsakes::keepsWaiting(), 0u) << "a kept picture never came back";
    }
    // The frame without the keep button, as the kept picture shows it.
    stage::Image frameWithoutButton() {
        stage::Node* button = harness.findByName(shaadi::keepsakes::kKeepButtonName);
        button->setVisible(false);
        stage::Image frame = runtime->captureFrame();
        button->setVisible(true);
        return frame;
    }
    // Pictures are drawn from smaller copies once they have stood at one
    // size for a few frames: both sides of a comparison are drawn settled.
    void settle() {
        for (int k = 0; k < 6; ++k) {
            runtime->captureFrame();
            harness.frames(1);
        }
    }
    nlohmann::json screenTree() {
        nlohmann::json d = stage::qa::dump(harness);
        return d["tree"];
    }

    // Looks of the bride in dress 1, 2, ... kept straight into the store, the
    // last the newest.
    void keepBrides(int count) {
        for (int k = 1; k <= count; ++k) {
            shaadi::keepsakes::Look look;
            look.activity = shaadi::keepsakes::kBride;
            look.keptAt = 1000 + k;
            look.chosen = {{"dress", "Dressp_Dress_thumb_" + std::to_string(k % 9 + 1)}};
            look.picture = {54, 96, std::vector<uint8_t>(54 * 96 * 4, static_cast<uint8_t>(k))};
            lookStore().keep(std::move(look), {});
        }
        lookStore().finishWriting();
        harness.frames(1);
    }
    std::vector<stage::Node*> cells() const {
        std::vector<stage::Node*> shown;
        for (stage::Node* n : harness.findByType("Node"))
            if (n->name() == shaadi::keepsakes::LookbookBook::kCellName)
                shown.push_back(n);
        return shown;
    }
    shaadi::keepsakes::LookbookBook* book() const {
        const auto found = harness.findByType("LookbookBook");
        return found.empty() ? nullptr : static_cast<shaadi::keepsakes::LookbookBook*>(found[0]);
    }
    // A button tapped `times` as a player would, then the look kept.
    void tapTimesThenKeep(stage::Node* button, int times) {
        harness.advance(1);
        for (int k = 0; k < times; ++k) {
            tapOn(button);
            harness.advance(0.6);
        }
        tapKeep();
        harness.advance(2);
    }
    void tapNamed(const char* name) {
        stage::Node* node = harness.findByName(name);
        ASSERT_NE(node, nullptr) << name;
        tapOn(node);
        harness.frames(1);
    }

    fs::path folder;
    std::unique_ptr<shaadi::desktop::DesktopLookbook> lookbook;
};

using shaadi::keepsakes::LookbookBook;

// The ceremonies' looks: what their buttons' taps showed comes back after a
// restart, by the names of the pictures.
TEST_F(LookbookGameTest, TheCeremoniesKeptAreShownAgainAsTheirTapsLeftThem) {
    auto* mandap = open<shaadi::MandapDecoration>();
    tapTimesThenKeep(mandap->button(2), 3); // the carpet to its fourth design
    show(shaadi::Invitationview::createScene());
    auto* card = static_cast<shaadi::Invitationview*>(harness.layer());
    tapTimesThenKeep(card->toolButtons[1], 2); // the card to its third design
    show(shaadi::GajaraView::createScene());
    auto* gajra = static_cast<shaadi::GajaraView*>(harness.layer());
    harness.advance(1);
    tapOn(gajra->styles[1]);
    harness.advance(0.6);
    const std::string worn = gajra->wornGajra->imageName();
    tapKeep();

    launch();
    const auto looks = lookStore().looks();
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[2].chosen.at("carpet"), "mandup_carpet4");
    EXPECT_EQ(looks[1].chosen.at("card"), "IV_CardUse_3");
    EXPECT_EQ(looks[0].chosen.at("gajra"), worn.substr(0, worn.size() - 4));
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(looks[2]));
    harness.frames(2);
    auto* mandapAgain = static_cast<shaadi::MandapDecoration*>(harness.layer());
    EXPECT_EQ(mandapAgain->carpetSprite->imageName(), "mandup_carpet4.png");
    EXPECT_EQ(mandapAgain->wallSprite->imageName(), "mandup_wall1.png");
    EXPECT_EQ(mandapAgain->designOf(2), 4) << "the next tap shows the fifth";
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(looks[1]));
    harness.frames(2);
    auto* cardAgain = static_cast<shaadi::Invitationview*>(harness.layer());
    EXPECT_EQ(cardAgain->pictureOf(2)->imageName(), "IV_CardUse_3.png");
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(looks[0]));
    harness.frames(2);
    EXPECT_EQ(static_cast<shaadi::GajaraView*>(harness.layer())->wornGajra->imageName(), worn);
}

TEST_F(LookbookGameTest, TheLookbookPagesNewestFirstAndLetsALookGoOnlyWhenAsked) {
    launch();
    keepBrides(11);
    show(shaadi::LookbookScreen::createScene());
    ASSERT_NE(book(), nullptr);
    EXPECT_EQ(cells().size(), 9u);
    EXPECT_EQ(book()->pageCount(), 2);
    EXPECT_EQ(book()->looks().front().keptAt, 1011);
    tapNamed("lookbookNext");
    EXPECT_EQ(book()->page(), 1);
    EXPECT_EQ(cells().size(), 2u);
    tapNamed("lookbookNext"); // the last page stays
    EXPECT_EQ(book()->page(), 1);
    tapNamed("lookbookPrevious");
    tapOn(cells()[0]);
    harness.frames(1);
    ASSERT_TRUE(book()->isShowingLook());
    const std::string newest = book()->looks().front().id;
    tapNamed(LookbookBook::kLetGoName);
    tapNamed(LookbookBook::kNoName); // asked, and kept
    EXPECT_EQ(lookStore().looks().size(), 11u);
    EXPECT_FALSE(book()->isShowingLook());
    tapOn(cells()[0]);
    harness.frames(1);
    tapNamed(LookbookBook::kLetGoName);
    tapNamed(LookbookBook::kYesName);
    lookStore().finishWriting();
    EXPECT_EQ(lookStore().looks().size(), 10u);
    EXPECT_FALSE(fs::exists(folder / (newest + ".json")));
    EXPECT_EQ(book()->looks().front().keptAt, 1010);
    // "Wear it again" dresses her in the look's dress.
    tapOn(cells()[0]);
    harness.frames(1);
    tapNamed(LookbookBook::kWearName);
    harness.advance(0.5);
    EXPECT_EQ(harness.sceneName(), "Dressup_View");
    EXPECT_EQ(shaadi::Dress_M, 10 % 9 + 1);
}

TEST_F(LookbookGameTest, KeepingIntoAFullLookbookAsksWhichLookToLetGo) {
    launch();
    keepBrides(static_cast<int>(shaadi::keepsakes::kMostLooks));
    shaadi::Dress_M = 3;
    show(shaadi::Dressup_View::createScene());
    harness.advance(1);
    tapKeep();
    ASSERT_NE(book(), nullptr) << "the full lookbook asks";
    EXPECT_EQ(lookStore().looks().size(), shaadi::keepsakes::kMostLooks);
    // The back button keeps every look and the new one is not kept.
    tapNamed("lookbookBack");
    harness.frames(1);
    EXPECT_EQ(book(), nullptr);
    EXPECT_EQ(lookStore().looks().front().keptAt, 1060);
    harness.advance(0.5); // the button's bounce
    tapKeep();
    ASSERT_NE(book(), nullptr);
    const std::string letGo = book()->looks()[4].id;
    tapOn(cells()[4]);
    harness.frames(1);
    tapNamed(LookbookBook::kYesName);
    lookStore().finishWriting();
    harness.frames(2);
    EXPECT_EQ(book(), nullptr);
    const auto looks = lookStore().looks();
    ASSERT_EQ(looks.size(), shaadi::keepsakes::kMostLooks);
    EXPECT_EQ(looks.front().chosen.at("dress"), "Dressp_Dress_thumb_3");
    EXPECT_TRUE(
        std::none_of(looks.begin(), looks.end(), [&](const auto& l) { return l.id == letGo; }));
    EXPECT_EQ(harness.sceneName(), "Dressup_View") << "the screen goes on";
}

// A screen left while the full lookbook asks over it goes with everything
// it drew: the question must not hold the screen it stands on (a day of
// random play once kept thousands of screens, 2 GB, that way).
TEST_F(LookbookGameTest, AScreenLeftWhileTheFullLookbookAsksIsFreed) {
    const std::vector<std::pair<const char*, std::function<void()>>> leavings = {
        {"the back key", [this] { harness.back(); }},
        {"the next screen shown", [this] { show(shaadi::LevelScreen::createScene()); }},
        {"the book's own back button, then the back key",
         [this] {
             tapNamed("lookbookBack");
             harness.back();
         }},
    };
    launch();
    keepBrides(static_cast<int>(shaadi::keepsakes::kMostLooks));
    for (const auto& [how, leave] : leavings) {
        SCOPED_TRACE(how);
        show(shaadi::Dressup_View::createScene());
        harness.advance(1);
        stage::RefPtr<stage::Node> screen(harness.layer());
        tapKeep();
        ASSERT_NE(book(), nullptr) << "the full lookbook asks";
        leave();
        harness.advance(1.5); // past the fade to the next screen
        ASSERT_NE(harness.sceneName(), "Dressup_View");
        EXPECT_EQ(screen->referenceCount(), 1u) << "held by nothing but this test";
    }
}

// The GPU hands a kept picture back some frames after the touch: a screen
// left, or another look kept, meanwhile loses nothing. Each look gets the
// picture of its own touch, and the screen left goes with all it drew once
// its pictures are back.
TEST_F(LookbookGameTest, PicturesStillOnTheirWayBackAreKeptWholeWhateverComesMeanwhile) {
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile = {
        {"the screen stays", [] {}},
        {"the back key", [this] { harness.back(); }},
        {"the next screen shown at once", [this] { show(shaadi::LevelScreen::createScene()); }},
    };
    launch();
    int dress = 1;
    for (const auto& [what, then] : meanwhile) {
        SCOPED_TRACE(what);
        shaadi::Dress_M = ++dress;
        show(shaadi::Dressup_View::createScene());
        harness.advance(1);
        settle();
        const stage::Image expected = frameWithoutButton();
        stage::RefPtr<stage::Node> screen(harness.layer());
        const size_t before = lookStore().count();
        ASSERT_TRUE(shaadi::keepsakes::keepRunningScreen());
        ASSERT_TRUE(shaadi::keepsakes::keepRunningScreen()) << "kept again at once";
        ASSERT_EQ(shaadi::keepsakes::keepsWaiting(), 2u) << "both still on their way back";
        then();
        framesUntilThePicturesAreBack();
        lookStore().finishWriting();
        harness.advance(1.5); // past a fade to the next screen
        const auto looks = lookStore().looks();
        ASSERT_EQ(looks.size(), before + 2);
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(looks[k].chosen.at("dress"), "Dressp_Dress_thumb_" + std::to_string(dress));
            EXPECT_EQ(lookStore().picture(looks[k].id).rgba, expected.rgba) << "look " << k;
        }
        if (harness.sceneName() != "Dressup_View") {
            EXPECT_EQ(screen->referenceCount(), 1u) << "held by nothing but this test";
        }
    }
}

// Two keeps on their way back when one place is left: the first takes it,
// the second asks which look to let go.
TEST_F(LookbookGameTest, TheLastPlaceGoesToTheFirstOfTwoKeepsOnTheirWayBack) {
    launch();
    keepBrides(static_cast<int>(shaadi::keepsakes::kMostLooks) - 1);
    show(shaadi::Dressup_View::createScene());
    harness.advance(1);
    ASSERT_TRUE(shaadi::keepsakes::keepRunningScreen());
    ASSERT_TRUE(shaadi::keepsakes::keepRunningScreen());
    framesUntilThePicturesAreBack();
    lookStore().finishWriting();
    harness.frames(2);
    EXPECT_EQ(lookStore().looks().size(), shaadi::keepsakes::kMostLooks);
    EXPECT_NE(book(), nullptr) << "the second asks which look to let go";
}

TEST_F(LookbookGameTest, TheBrideKeptAndWornAgainAfterARestartIsTheSameScreen) {
    launch();
    shaadi::Dress_M = 4;
    shaadi::Tikoo = 2;
    shaadi::Hair = 7;
    shaadi::Nose_Ring = 3;
    show(shaadi::Dressup_View::createScene());
    harness.advance(1);
    settle();
    tapKeep();
    EXPECT_NE(harness.findByName(shaadi::keepsakes::kKeepMessageName), nullptr);
    harness.advance(2); // the word is gone
    const nlohmann::json kept = screenTree();
    const stage::Image keptFrame = frameWithoutButton();

    launch();
    EXPECT_EQ(shaadi::Dress_M, -1) << "a restart forgets the look; the lookbook does not";
    const auto looks = lookStore().looks();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].chosen,
              (std::map<std::string, std::string>{{"bindi", "Dressp_Bindi_thumb_2"},
                                                  {"dress", "Dressp_Dress_thumb_4"},
                                                  {"hair", "Dressp_Hair_thumb_7"},
                                                  {"nose_ring", "Dressp_NoseRing_thumb_3"}}));
    EXPECT_EQ(lookStore().picture(looks[0].id).rgba, keptFrame.rgba);
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(looks[0]));
    harness.frames(1);
    harness.advance(1 + 2);
    EXPECT_EQ(harness.sceneName(), "Dressup_View");
    EXPECT_EQ(screenTree(), kept);
    settle();
    const stage::Image worn = frameWithoutButton();
    // The kept picture and the worn screen are of one look: drawn in two
    // processes, their edges may fall a shade apart, never their colours.
    EXPECT_LT(shareOfPixelsApart(worn, keptFrame), 0.02);
    // Dressed by hand in the same process, she is the same to the byte.
    shaadi::Dress_M = 4, shaadi::Tikoo = 2, shaadi::Hair = 7, shaadi::Nose_Ring = 3;
    show(shaadi::Dressup_View::createScene());
    harness.advance(3);
    settle();
    EXPECT_EQ(frameWithoutButton().rgba, worn.rgba);
}

TEST_F(LookbookGameTest, TheGroomKeptIsWornAgainAsTapsOnHisItemsWouldDressHim) {
    auto* groom = open<shaadi::Dress_up_boy>();
    harness.advance(1);
    for (auto [category, item] : {std::pair{0, 5}, {1, 2}, {2, 8}}) {
        groom->currentCategory = category;
        groom->change_Texchar(item);
    }
    harness.advance(2);
    tapKeep();
    const auto looks = lookStore().looks();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].chosen,
              (std::map<std::string, std::string>{{"dress", "Boy_Dress_Thmub_6"},
                                                  {"necklace", "Boy_Necklace_Thmub_3"},
                                                  {"sehra", "Boy_Sehra_Thmub_9"}}));
    launch();
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(lookStore().looks()[0]));
    harness.frames(1);
    harness.advance(1);
    EXPECT_EQ(harness.sceneName(), "Dress_up_boy");
    auto* worn = static_cast<shaadi::Dress_up_boy*>(harness.layer());
    EXPECT_EQ(worn->layerOf(0)->imageName(), "main_Dressup_6.png");
    EXPECT_EQ(worn->layerOf(1)->imageName(), "main_Necklace_3.png");
    EXPECT_EQ(worn->layerOf(2)->imageName(), "main_sehra_9.png");
}

// The look holds the items' names: one kept when the panels stood otherwise
// (names in another order, an item the game has no more, a name of another
// category) still dresses her by name.
TEST_F(LookbookGameTest, ItemNamesNotPlacesDressHerAgain) {
    launch();
    shaadi::keepsakes::Look look;
    look.id = "look-1-1";
    look.activity = shaadi::keepsakes::kBride;
    look.chosen = {{"nose_ring", "Dressp_NoseRing_thumb_10"},
                   {"dress", "Dressp_Dress_thumb_9"},
                   {"hair", "Dressp_Hair_thumb_42"},
                   {"bindi", "Dressp_Dress_thumb_2"},
                   {"earrings", "Dressp_Earring_thumb_01x"}};
    shaadi::Hair = 5;
    shaadi::keepsakes::wearBride(look);
    EXPECT_EQ(shaadi::Dress_M, 9);
    EXPECT_EQ(shaadi::Nose_Ring, 10);
    EXPECT_EQ(shaadi::Hair, -1);
    EXPECT_EQ(shaadi::Tikoo, -1);
    EXPECT_EQ(shaadi::Eye_Ring, -1);
    show(shaadi::Dressup_View::createScene());
    EXPECT_NE(harness.findByImage("Dressp_used_Dress_9.png"), nullptr);
}

TEST_F(LookbookGameTest, APaintedHandWornAgainShowsItsPictureThenAFreshHand) {
    launch();
    shaadi::choise_mhedi_View = true;
    show(shaadi::Lag_Mhedi::createScene());
    harness.advance(1);
    tapKeep();
    launch();
    shaadi::choise_mhedi_View = false;
    const auto looks = lookStore().looks();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].activity, shaadi::keepsakes::kMehndiHand);
    EXPECT_TRUE(looks[0].chosen.empty());
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(looks[0]));
    harness.frames(1);
    harness.advance(0.5);
    EXPECT_EQ(harness.sceneName(), "Lag_Mhedi");
    EXPECT_TRUE(shaadi::choise_mhedi_View) << "the hand, not the foot";
    EXPECT_NE(harness.findByName(shaadi::keepsakes::kWornPictureName), nullptr);
    harness.advance(shaadi::keepsakes::kWornPictureSeconds + 0.6);
    EXPECT_EQ(harness.findByName(shaadi::keepsakes::kWornPictureName), nullptr);
}

// The names typed on the card are kept with it, found after a restart and
// worn again; the kept picture shows them, never the caret or the count of
// a name still being typed.
TEST_F(LookbookGameTest, AnInvitationKeptWithItsNamesIsWornAgainWithThemAfterARestart) {
    auto* card = open<shaadi::Invitationview>();
    harness.advance(1);
    tapOn(card->toolButtons[1]);
    harness.advance(3); // its burst is over
    tapOn(card->brideName);
    harness.type("प्रिया");
    tapOn(card->groomName);
    harness.type("Rahul "); // the space typing leaves is no part of the name
    tapOn(card->weddingDate);
    harness.type("14 Feb 2027");
    settle();
    tapKeep();
    harness.editKey(stage::EditKey::Done);
    harness.advance(2);
    settle();
    const stage::Image finished = frameWithoutButton();
    const stage::Color3B ink = card->brideName->textLabel()->color();
    EXPECT_EQ(lookStore().picture(lookStore().looks().at(0).id).rgba, finished.rgba)
        << "the caret or the count is in the picture";

    launch();
    const auto looks = lookStore().looks();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].chosen.at(shaadi::keepsakes::kBrideNameKey), "प्रिया");
    EXPECT_EQ(looks[0].chosen.at(shaadi::keepsakes::kGroomNameKey), "Rahul");
    EXPECT_EQ(looks[0].chosen.at(shaadi::keepsakes::kDateKey), "14 Feb 2027");
    EXPECT_EQ(looks[0].chosen.at("card"), "IV_CardUse_2");
    ASSERT_TRUE(shaadi::keepsakes::wearAgain(looks[0]));
    harness.frames(2);
    harness.advance(3); // the fade, and the bursts of the designs put back
    auto* again = static_cast<shaadi::Invitationview*>(harness.layer());
    ASSERT_EQ(harness.sceneName(), "Invitationview");
    EXPECT_EQ(again->brideName->text(), "प्रिया");
    EXPECT_EQ(again->groomName->text(), "Rahul");
    EXPECT_EQ(again->weddingDate->text(), "14 Feb 2027");
    EXPECT_EQ(again->brideName->textLabel()->color(), ink) << "in the ink of the card worn";
    settle();
    const stage::Image worn = frameWithoutButton();
    EXPECT_LT(shareOfPixelsApart(worn, lookStore().picture(looks[0].id)), 0.02);
    // The names are on the picture: the card without them is another.
    for (shaadi::TextField* field : again->fields())
        field->setText("");
    settle();
    EXPECT_GT(shareOfPixelsApart(frameWithoutButton(), worn), 0.001);
}

// A look kept before the card had names is whole, its names empty; names
// in a look's file are the player's words only as far as the card takes them.
TEST_F(LookbookGameTest, AnInvitationLookWithoutNamesOrWithStrangeOnesIsWornSoundly) {
    launch();
    struct Case {
        const char* what;
        std::map<std::string, std::string> names;
        std::string bride, groom, date;
    };
    const Case cases[] = {
        {"kept before names", {}, "", "", ""},
        {"edited by hand",
         {{"bride_name", "<i>Priya</i>\n\a"},
          {"groom_name", "Rahulkumarswamy Venkataraman"},
          {"date", "\u202e14 Feb 💍"}},
         "Priya",
         "Rahulkumarswamy",
         "14 Feb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shaadi::keepsakes::Look look;
        look.activity = shaadi::keepsakes::kInvitation;
        look.chosen = c.names;
        look.chosen["card"] = "IV_CardUse_3";
        ASSERT_TRUE(shaadi::keepsakes::wearAgain(look));
        harness.frames(2);
        auto* card = static_cast<shaadi::Invitationview*>(harness.layer());
        EXPECT_EQ(card->pictureOf(2)->imageName(), "IV_CardUse_3.png");
        EXPECT_EQ(card->brideName->text(), c.bride);
        EXPECT_EQ(card->groomName->text(), c.groom);
        EXPECT_EQ(card->weddingDate->text(), c.date);
        EXPECT_EQ(stage::qa::Harness::isShown(card->brideName->placeholderLabel()),
                  c.bride.empty());
        harness.advance(1.5);
    }
}

} // namespace

namespace {

// The lookbook with the grown-ups' gate the player's game has (the family
// answers), and a pictures folder of the test's own (user-dirs.dirs in an
// XDG_CONFIG_HOME of its own).
class LookbookExportTest : public LookbookGameTest {
protected:
    LookbookExportTest() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig = old;
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        pictures = folder / "pictures";
        usePicturesFolder(pictures);
    }
    ~LookbookExportTest() override {
        if (oldConfig)
            setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    void usePicturesFolder(const fs::path& where) {
        fs::create_directories(folder / "config");
        std::ofstream(folder / "config" / "user-dirs.dirs", std::ios::trunc)
            << "XDG_PICTURES_DIR=\"" << where.string() << "\"\n";
    }
    void beforeLaunch() override {
        LookbookGameTest::beforeLaunch();
        standIn.reset();
        standIn = std::make_unique<shaadi::javaside::JavaStandIn>(adsMode);
        standIn->attach();
    }
    shaadi::javaside::NumbersGate& gate() { return standIn->gate(); }
    void tapGate(const std::string& button) {
        stage::Node* node = gate().button(button);
        ASSERT_NE(node, nullptr) << button;
        harness.tap(stage::qa::Harness::worldBox(node).center());
        harness.frames(1);
    }
    void tapTheRightNumbers() {
        for (int number : gate().task())
            tapGate(std::to_string(number));
    }

    // A bride kept from her screen, then opened large in the lookbook.
    std::string keepABrideAndOpenIt() {
        shaadi::Dress_M = 5;
        show(shaadi::Dressup_View::createScene());
        harness.advance(1);
        tapKeep();
        harness.advance(2);
        show(shaadi::LookbookScreen::createScene());
        EXPECT_EQ(cells().size(), 1u);
        tapOn(cells()[0]);
        harness.frames(1);
        EXPECT_TRUE(book()->isShowingLook());
        return book()->looks().front().id;
    }
    std::vector<fs::path> picturesSaved() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(pictures, ec))
            found.push_back(entry.path());
        return found;
    }
    std::string exportMessage() {
        stage::Node* band = harness.findByName(LookbookBook::kExportMessageName);
        if (!band || band->children().empty())
            return "";
        auto* label = dynamic_cast<stage::Label*>(band->children().front().get());
        return label ? label->string() : "";
    }

    shaadi::javaside::AdsMode adsMode = shaadi::javaside::AdsMode::Family;
    std::optional<std::string> oldConfig;
    fs::path pictures;
    std::unique_ptr<shaadi::javaside::JavaStandIn> standIn;
};

} // namespace

TEST_F(LookbookExportTest, SavingACopyAsksAGrownUpAndOnlyTheRightAnswerSavesIt) {
    launch();
    const std::string id = keepABrideAndOpenIt();
    tapNamed(LookbookBook::kExportName);
    ASSERT_TRUE(gate().isOpen()) << "the picture leaves the game only through the gate";
    EXPECT_TRUE(picturesSaved().empty());
    // A child's taps: a wrong number, then away.
    tapGate(std::to_string((gate().task()[0] + 1) % 10));
    EXPECT_EQ(gate().wrongTries(), 1);
    tapGate("cancel");
    EXPECT_FALSE(gate().isOpen());
    harness.advance(1);
    EXPECT_TRUE(picturesSaved().empty());
    EXPECT_EQ(exportMessage(), "");
    EXPECT_TRUE(book()->isShowingLook());

    // A grown-up's: one PNG, a photo's name, the look's own pixels.
    tapNamed(LookbookBook::kExportName);
    ASSERT_TRUE(gate().isOpen());
    tapTheRightNumbers();
    EXPECT_FALSE(gate().isOpen());
    const auto saved = picturesSaved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename().string().rfind("Shaadi Prep ", 0), 0u) << saved[0];
    EXPECT_EQ(saved[0].extension(), ".png");
    std::ifstream in(saved[0], std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
    const auto exported = stage::SdlImageLoader().decodeMemory(png.data(), png.size());
    ASSERT_TRUE(exported);
    const stage::Image kept = lookStore().picture(id);
    EXPECT_EQ(exported->width, kept.width);
    EXPECT_EQ(exported->rgba, kept.rgba);
    EXPECT_EQ(exportMessage(), "Saved in your pictures folder.");
    // Asked again, the gate asks again: a pass is for one picture.
    tapNamed(LookbookBook::kExportName);
    EXPECT_TRUE(gate().isOpen());
    tapGate("cancel");
    EXPECT_EQ(picturesSaved().size(), 1u);
}

// Pretend ads open their links at once, as the app's did; a child's picture
// goes out through the gate all the same.
TEST_F(LookbookExportTest, SavingACopyAsksAGrownUpUnderPretendAdsToo) {
    adsMode = shaadi::javaside::AdsMode::Simulated;
    launch();
    keepABrideAndOpenIt();
    tapNamed(LookbookBook::kExportName);
    ASSERT_TRUE(gate().isOpen());
    EXPECT_TRUE(picturesSaved().empty());
    tapTheRightNumbers();
    EXPECT_EQ(picturesSaved().size(), 1u);
}

// A pictures folder that cannot be written: the screen says so, the look
// stays in the lookbook.
TEST_F(LookbookExportTest, AFolderThatCannotBeWrittenGivesTheMessage) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a file where the folder would be",
         [](const fs::path& root) {
             std::ofstream(root / "taken") << "not a folder";
             return root / "taken" / "Pictures";
         }},
        {"a read-only folder",
         [](const fs::path& root) {
             fs::create_directories(root / "locked");
             fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
             return root / "locked";
         }},
    };
    launch();
    const std::string id = keepABrideAndOpenIt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "a read-only folder" && ::geteuid() == 0)
            continue; // root writes anywhere
        pictures = c.make(folder);
        usePicturesFolder(pictures);
        tapNamed(LookbookBook::kExportName);
        tapTheRightNumbers();
        EXPECT_EQ(exportMessage(), shaadi::keepsakes::kNotExportedText);
        EXPECT_TRUE(picturesSaved().empty());
        EXPECT_EQ(lookStore().looks().size(), 1u);
        EXPECT_FALSE(lookStore().picture(id).empty());
        harness.advance(LookbookBook::kExportMessageSeconds + 0.1);
        EXPECT_EQ(exportMessage(), "");
    }
    std::error_code ec;
    fs::permissions(folder / "locked", fs::perms::owner_all, ec);
}

// The album's stitched border stands whole on the screen: its bottom line
// inside the frame, above where the screen ends without a banner.
TEST_F(LookbookGameTest, TheLookbooksBorderEndsInsideTheFrame) {
    launch();
    harness.advance(5); // the title: from here on screens are squeezed for the banner
    ASSERT_EQ(harness.sceneName(), "MainScreen");
    show(shaadi::LookbookScreen::createScene());
    harness.advance(1);
    const stage::Image frame = runtime->captureFrame();
    ASSERT_FALSE(frame.empty());
    auto gold = [&](int x, int y) {
        const uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
        return p[0] > 150 && p[1] > 110 && p[2] < 120 && p[0] > p[2] + 60;
    };
    // A row of the bottom tenth dashed in gold across its middle.
    int bottomLine = -1;
    for (int y = frame.height * 9 / 10; y < frame.height; ++y) {
        int golden = 0;
        for (int x = frame.width * 3 / 10; x < frame.width * 7 / 10; ++x)
            golden += gold(x, y);
        if (golden > frame.width / 10)
            bottomLine = y;
    }
    ASSERT_GE(bottomLine, 0) << "no border line at the bottom of the frame";
    EXPECT_LT(bottomLine, frame.height - 4);
}

// A fast finger touches "Let it go" twice where it touched it: the second
// touch finds "No", never "Yes".
TEST_F(LookbookGameTest, ASecondTouchOnLetItGoKeepsTheLook) {
    launch();
    keepBrides(1);
    show(shaadi::LookbookScreen::createScene());
    tapOn(cells()[0]);
    harness.frames(1);
    stage::Node* letGo = harness.findByName(LookbookBook::kLetGoName);
    ASSERT_NE(letGo, nullptr);
    const stage::Rect box = stage::qa::Harness::worldBox(letGo);
    for (const stage::Vec2 at : {box.center(), stage::Vec2{box.midX(), box.maxY() - 3},
                                 stage::Vec2{box.minX() + 8, box.maxY() - 3}}) {
        harness.tap(at);
        harness.frames(1);
        harness.tap(at);
        harness.frames(1);
        EXPECT_EQ(lookStore().looks().size(), 1u) << at.x << ", " << at.y;
        if (!book()->isShowingLook()) {
            tapOn(cells()[0]);
            harness.frames(1);
        }
    }
}
