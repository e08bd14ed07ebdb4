// Looks kept from the screens, found again after a restart and worn again.
#include "GameTest.h"
#include "app/GameState.h"
#include "app/keepsakes/Keeping.h"
#include "app/keepsakes/LookStore.h"
#include "platform/desktop/Lookbook.h"
#include "qa/Dump.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/mehndi/Lag_Mhedi.h"

#include <filesystem>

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
        DrawnFor<GameTest>::beforeLaunch();
        // A restart is a new process: its lookbook reads the folder afresh.
        lookbook.reset();
        lookbook = std::make_unique<shaadi::desktop::DesktopLookbook>(folder);
        shaadi::keepsakes::setFrameCapture([this] { return runtime->captureFrame(); });
    }

    // The keep button's tap, and the frames until its word is on screen.
    void tapKeep() {
        stage::Node* button = harness.findByName(shaadi::keepsakes::kKeepButtonName);
        ASSERT_NE(button, nullptr);
        tapOn(button);
        lookStore().finishWriting();
        harness.frames(2);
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

    fs::path folder;
    std::unique_ptr<shaadi::desktop::DesktopLookbook> lookbook;
};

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

} // namespace
