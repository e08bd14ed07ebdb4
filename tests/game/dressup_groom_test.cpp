#include "DressupTest.h"
#include "app/GameState.h"
#include "app/guidance/Finish.h"
#include "app/mechanics/RestCue.h"
#include "scene/DrawOrder.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "services/Settings.h"

#include <algorithm>

using namespace shaadi;

using stage::Vec2;
using Groom = Dress_up_boy;

class GroomTest : public DressupScreenTest<Groom> {
protected:
    static constexpr double kFadeEnd = 1.05;
    // The 1.2 s lock after an arrow, a category or the back arrow.
    static constexpr double kUnlocked = 1.25;

    // Paging needs the longer wait here, as a second arrow touch within the 1.2 s lock would be
    // ignored.
    GroomTest() : DressupScreenTest(kUnlocked) {}

    Groom*& groom = screen;

    void enter() {
        groom = open<Groom>();
        harness.advance(0.25); // the categories have slid in
    }
    void chooseCategory(int category) {
        tapOn(groom->categoryThumbs[static_cast<size_t>(category)]);
        harness.advance(kUnlocked);
    }
    void backToCategories() {
        tapOn(groom->backArrow);
        harness.advance(kUnlocked);
    }
    void tapItem(int item) {
        touchItem(item);
        harness.frames(1);
    }
    bool nextButtonShows() const { return stage::qa::Harness::isShown(groom->nextButton); }
    // Something of each category on him, ending on the necklaces' panel.
    void dressInAllThree() {
        chooseCategory(Groom::kOutfit);
        tapItem(1);
        backToCategories();
        chooseCategory(Groom::kSehra);
        tapItem(2);
        backToCategories();
        chooseCategory(Groom::kNecklace);
        tapItem(0);
        harness.frames(2);
    }
};

TEST_F(GroomTest, TheCategoriesSlideInAndTheItemsWaitOffTheRightEdge) {
    // Opened without enter(), which would already have let the categories slide in.
    groom = open<Groom>();
    EXPECT_EQ(groom->categoryPanelLayer->position(), Groom::kOffScreen);
    EXPECT_EQ(groom->itemPanelLayer->position(), Groom::kOffScreen);
    harness.advance(0.25);
    EXPECT_EQ(groom->categoryPanelLayer->position(), Vec2(0, 0));
    EXPECT_EQ(groom->itemPanelLayer->position(), Groom::kOffScreen);
    EXPECT_FALSE(nextButtonShows());
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GroomTest, ACategorySwapsThePanelsAndTheBackArrowSwapsThemAgain) {
    enter();
    chooseCategory(Groom::kSehra);
    EXPECT_EQ(groom->itemPanelLayer->position(), Vec2(0, 0));
    EXPECT_EQ(groom->categoryPanelLayer->position(), Groom::kOffScreen);
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(groom->upArrow->opacity(), 150);

    backToCategories();
    EXPECT_EQ(groom->categoryPanelLayer->position(), Vec2(0, 0));
    EXPECT_EQ(groom->itemPanelLayer->position(), Groom::kOffScreen);
    // Pushed off screen with its panel, the back arrow no longer answers
    // where it stood.
    harness.tap(groom->convertToWorldSpace({612, 910}));
    EXPECT_EQ(groom->bgSprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(groom->categoryPanelLayer->position(), Vec2(0, 0));
}

// Unlike the bride's items, a worn item does not come off when touched again: the picture stays
// and a second burst joins the first, which is still there after 0.5 s. Index 4 is picture 5.
TEST_F(GroomTest, AnItemGoesOnWithItsBurstAndAgainWhenTouchedAgain) {
    enter();
    chooseCategory(Groom::kNecklace);
    tapItem(4);
    EXPECT_EQ(groom->necklace->imageName(), "main_Necklace_5.png");
    EXPECT_EQ(burstsAt(groom->necklace->position()), 1u);
    harness.advance(0.5);
    tapItem(4);
    EXPECT_EQ(groom->necklace->imageName(), "main_Necklace_5.png");
    EXPECT_EQ(burstsAt(groom->necklace->position()), 2u);
    // Only the menu and next buttons tap.
    EXPECT_EQ(effectsNamed("tap.mp3"), 0u);
}

TEST_F(GroomTest, TheLastPageShowsTheTenthItemAloneWithTheDownArrowDimmed) {
    enter();
    chooseCategory(Groom::kOutfit);
    pageDown();
    pageDown();
    EXPECT_EQ(shownItems(), (std::vector<int>{6, 7, 8}));
    pageDown();
    EXPECT_EQ(shownItems(), (std::vector<int>{9}));
    EXPECT_EQ(groom->downArrow->opacity(), 150);
    EXPECT_EQ(groom->upArrow->opacity(), 255);
    // On the last page the dimmed arrow must not move past page 3, the fourth one counted from 0.
    tapOn(groom->downArrow);
    harness.advance(kUnlocked);
    EXPECT_EQ(groom->currentPage(), 3);
    tapItem(9);
    EXPECT_EQ(groom->outfit->imageName(), "main_Dressup_10.png");
}

// Within 1.2 s of an arrow, a category or the back arrow nothing answers;
// right after, the same touch works.
TEST_F(GroomTest, EachArrowCategoryOrBackTouchLocksTheScreenFor1Point2Seconds) {
    // Counted from the category touch, the item is tapped at 0.5 s and the down arrow at 1.15 s,
    // both in vain. At 1.25 s the arrow works and starts a new lock. The back arrow follows the
    // same pattern: ignored 1.15 s later, accepted at 1.25 s.
    enter();
    tapOn(groom->categoryThumbs[0]);
    harness.advance(0.5);
    tapOn(thumb(Groom::kOutfit, 1));
    harness.advance(0.65);
    tapOn(groom->downArrow);
    EXPECT_EQ(groom->outfit->imageName(), "main_Dressup_1.png");
    EXPECT_EQ(groom->currentPage(), 0);
    harness.advance(0.1);
    tapOn(groom->downArrow);
    EXPECT_EQ(groom->currentPage(), 1);
    harness.advance(1.15);
    tapOn(groom->backArrow);
    EXPECT_EQ(groom->itemPanelLayer->position(), Vec2(0, 0));
    harness.advance(0.1);
    tapOn(groom->backArrow);
    harness.advance(0.25);
    EXPECT_EQ(groom->categoryPanelLayer->position(), Vec2(0, 0));
}

// The back arrow locks the screen too: a category touched within 1.2 s of it
// is not chosen, and right after it is.
TEST_F(GroomTest, TheBackArrowLocksTheScreenFor1Point2Seconds) {
    enter();
    chooseCategory(Groom::kOutfit);
    tapOn(groom->backArrow);
    harness.advance(1.15);
    tapOn(groom->categoryThumbs[Groom::kSehra]);
    EXPECT_EQ(groom->currentCategory, Groom::kOutfit);
    harness.advance(0.1);
    tapOn(groom->categoryThumbs[Groom::kSehra]);
    EXPECT_EQ(groom->currentCategory, Groom::kSehra);
}

// The paging arrows are tested where they stand when their panel is on
// screen: while the categories show, a touch there still turns the hidden
// panel and locks the screen. A category then starts on its first page.
TEST_F(GroomTest, ThePagingArrowsAnswerAtTheirPlaceWhileTheItemPanelIsOffScreen) {
    enter();
    // Points are taken from the screen's own coordinates, not from the arrow, because the arrow is
    // off screen with its panel.
    const Vec2 downArrowPlace = groom->convertToWorldSpace({698, 239});
    harness.tap(downArrowPlace);
    EXPECT_EQ(groom->currentPage(), 1);
    EXPECT_TRUE(groom->bgSprite->numberOfRunningActions() > 0);
    EXPECT_EQ(groom->itemPanelLayer->position(), Groom::kOffScreen);
    harness.advance(kUnlocked);
    harness.tap(groom->convertToWorldSpace({700, 895}));
    EXPECT_EQ(groom->currentPage(), 0);
    harness.advance(kUnlocked);
    // Leaves the hidden panel on page 1 on purpose, so that the category chosen next has a page to
    // reset.
    harness.tap(downArrowPlace);
    harness.advance(kUnlocked);
    chooseCategory(Groom::kNecklace);
    EXPECT_EQ(groom->currentPage(), 0);
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GroomTest, TheNextButtonCanBeNeitherSeenNorHitUntilAllThreeCategoriesAreUsed) {
    enter();
    chooseCategory(Groom::kOutfit);
    for (int item : {1, 2, 0, 1})
        tapItem(item);
    backToCategories();
    chooseCategory(Groom::kSehra);
    tapItem(2);
    harness.advance(1.0);
    EXPECT_FALSE(nextButtonShows());
    tapOn(groom->nextButton);
    harness.advance(1.2);
    EXPECT_EQ(harness.sceneName(), "Dress_up_boy");

    backToCategories();
    chooseCategory(Groom::kNecklace);
    tapItem(0);
    harness.frames(2);
    EXPECT_TRUE(nextButtonShows());
    // Grown in, it pulses between 1 and 0.8, 0.2 s each way.
    harness.advance(0.2);
    float low = 2, high = 0;
    for (int frame = 0; frame < 48; ++frame) {
        harness.frames(1);
        low = std::min(low, groom->nextButton->scale());
        high = std::max(high, groom->nextButton->scale());
    }
    EXPECT_NEAR(high, 1.0f, 0.01f);
    EXPECT_NEAR(low, 0.8f, 0.01f);
    tapOn(groom->nextButton);
    EXPECT_EQ(effectsNamed("tap.mp3"), 1u);
    harness.advance(0.95);
    EXPECT_FALSE(harness.inTransition());
    harness.advance(0.1);
    EXPECT_TRUE(harness.inTransition());
    harness.advance(0.1);
    EXPECT_EQ(harness.sceneName(), "Spa_View");
    EXPECT_FALSE(harness.inTransition()) << "the fade into the spa lasts a tenth of a second";
}

// The next button and the item panel's back arrow both stand where they are
// laid out, and they overlap: the next button is drawn over the arrow and,
// where both are under the finger, the touch is the next button's alone.
TEST_F(GroomTest, WhereTheNextButtonCoversTheBackArrowItIsDrawnAboveAndTakesTheTouch) {
    enter();
    dressInAllThree();
    harness.advance(0.3);
    ASSERT_TRUE(nextButtonShows());
    const stage::Rect next = stage::qa::Harness::worldBox(groom->nextButton);
    const stage::Rect back = stage::qa::Harness::worldBox(groom->backArrow);
    const float left = std::max(next.minX(), back.minX()),
                right = std::min(next.maxX(), back.maxX());
    const float low = std::max(next.minY(), back.minY()), high = std::min(next.maxY(), back.maxY());
    ASSERT_LT(left, right) << "they overlap";
    ASSERT_LT(low, high);
    const auto order = stage::drawOrder(director().runningScene());
    const auto at = [&order](const stage::Node* n) {
        return std::find(order.begin(), order.end(), n);
    };
    EXPECT_GT(at(groom->nextButton), at(groom->backArrow))
        << "the next button is drawn over the arrow";

    harness.tap({(left + right) / 2, (low + high) / 2});
    harness.advance(0.3);
    EXPECT_EQ(groom->itemPanelLayer->position(), Vec2(0, 0)) << "the back arrow did not answer";
    EXPECT_EQ(groom->categoryPanelLayer->position(), Groom::kOffScreen);
    harness.advance(0.7 + 0.2);
    EXPECT_EQ(harness.sceneName(), "Spa_View") << "the next button did";
}

// His finish banner lies on the floor at his feet, not over his clothes,
// and whole on the screen.
TEST_F(GroomTest, HisFinishBannerLiesAtHisFeetNotOverHisClothes) {
    // As in play: squeezed to leave room for the banner, as every scene after the title.
    launch();
    harness.settings().setFloat(kAdScaleRatio, 0.89f);
    show(Groom::createScene());
    groom = static_cast<Groom*>(harness.layer());
    harness.advance(0.25);
    dressInAllThree();
    stage::Node* banner = harness.findByName(guidance::kBannerName);
    ASSERT_NE(banner, nullptr);
    harness.advance(0.4);
    const float bannerAt = banner->parent()->convertToWorldSpace(banner->position()).y;
    const float feet = stage::qa::Harness::worldBox(groom->outfit).minY();
    EXPECT_LE(bannerAt, feet + 10) << "under the hems of his clothes, over his feet at most";
    EXPECT_GE(bannerAt, 40) << "its ribbon whole on the screen";
}

// The 1.2 s lock after a category shows: a touch in it gets the not-yet.
TEST_F(GroomTest, ATouchDuringTheLockGetsANotYetAndTheTouchAfterItWorks) {
    enter();
    tapOn(groom->categoryThumbs[Groom::kOutfit]);
    harness.advance(0.5);
    tapOn(thumb(Groom::kOutfit, 1));
    EXPECT_EQ(effectsNamed(RestCue::kNotYetSound), 1u);
    EXPECT_FALSE(groom->used[Groom::kOutfit]) << "the lock stays";
    harness.advance(0.8);
    tapOn(thumb(Groom::kOutfit, 1));
    EXPECT_TRUE(groom->used[Groom::kOutfit]);
    EXPECT_EQ(effectsNamed(RestCue::kNotYetSound), 1u);
}

// The opposite of the bride: the outfit and sehra chosen before leaving are gone on return, and
// the used flags start all false, so the next button has to be earned again.
TEST_F(GroomTest, EveryVisitStartsWithItemOneOfEachCategory) {
    enter();
    chooseCategory(Groom::kOutfit);
    tapItem(6);
    backToCategories();
    chooseCategory(Groom::kSehra);
    tapItem(3);
    tapOn(groom->menuButton);
    harness.advance(0.3 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "DressupLevelScreen");
    tapOn(running<DressupLevelScreen>()->groomButton);
    harness.advance(kFadeEnd);
    groom = running<Groom>();
    ASSERT_NE(groom, nullptr);
    EXPECT_EQ(groom->outfit->imageName(), "main_Dressup_1.png");
    EXPECT_EQ(groom->necklace->imageName(), "main_Necklace_1.png");
    EXPECT_EQ(groom->sehra->imageName(), "main_sehra_1.png");
    EXPECT_EQ(groom->used, (std::array<bool, 3>{}));
}

TEST_F(GroomTest, HisEyesCloseForAFifthOfASecondAfterEachPause) {
    // Opened without enter(), whose 0.25 s would put the start time after the moment the blinking
    // began.
    groom = open<Groom>();
    const int pause = groom->blinkInterval();
    ASSERT_GE(pause, 1);
    ASSERT_LE(pause, 5);
    const double start = harness.time();
    for (int blink = 1; blink <= 2; ++blink) {
        SCOPED_TRACE(blink);
        // Steps to 0.05 s before the blink is due, subtracting the time already spent. With a
        // pause of 2 s the second blink is checked at 3.95, 4.05 and 4.25 s: open, closed, open.
        // Blinks are counted from start to start, so the 0.2 s of closed eyes does not push the
        // next one back.
        harness.advance(start + blink * pause - 0.05 - harness.time());
        EXPECT_FALSE(groom->blinkSprite->isVisible());
        harness.advance(0.1);
        EXPECT_TRUE(groom->blinkSprite->isVisible());
        harness.advance(0.2);
        EXPECT_FALSE(groom->blinkSprite->isVisible());
    }
}

// The menu button waits about 0.3 s before the fade, while back starts it directly, hence the two
// different waits.
TEST_F(GroomTest, TheMenuLeadsToTheChoiceAndBackToTheLevelSelect) {
    enter();
    tapOn(groom->menuButton);
    EXPECT_EQ(effectsNamed("tap.mp3"), 1u);
    harness.advance(0.3 + kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "DressupLevelScreen");

    enter();
    harness.back();
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}
