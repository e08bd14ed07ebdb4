/*
 * Plays the bride's dress-up screen by touch and checks what she wears, which thumbnails show and
 * how they are tinted. Most tests open the screen, choose a category, touch items and let the
 * animations settle before looking. Three records of a choice are compared: the global for the
 * category, the screen's selectedItem and the picture on the layer. The globals outlast a visit
 * while selectedItem does not, which explains the different results of touching an item again and
 * of coming back later.
 */
#include "DressupTest.h"
#include "app/GameState.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "services/Settings.h"

#include <fstream>
#include <sstream>

using namespace shaadi;

using stage::Vec2;
using Bride = Dressup_View;

namespace {

// The tint of a worn item's thumbnail; the others stay white. Tints are compared exactly, so a
// tint still under way does not match.
constexpr stage::Color3B kGrey{150, 150, 150};

} // namespace

class BrideTest : public DressupScreenTest<Bride> {
protected:
    // Once a scene change has begun, the new scene is the running one after this long. Leaving by
    // the menu button takes another 0.3 s before the change begins.
    static constexpr double kFadeEnd = 1.05;
    // A thumbnail's bounce, and the scale-in of a page, are over by then.
    static constexpr double kSettled = 0.45;

    // Being static, the wait can be passed to the base before this object's own members exist.
    BrideTest() : DressupScreenTest(kSettled) {}

    // Another name for the base's pointer, not a copy: assigning bride also moves the base's
    // helpers to the new screen.
    Bride*& bride = screen;

    // A fresh start of the screen: the look chosen earlier in the same test is forgotten, so loops
    // can call this once per case.
    void enter() { bride = open<Bride>(); }

    // Turns the category page only if needed. A scale above 0 on thumbnail 3 means that the second
    // three are showing. For kHair, which is 3, from the opening page the test reads true against
    // false and the down arrow is tapped; from the second page both are true and no arrow is
    // touched. Without the wait the thumbnail would still be growing and would ignore the tap.
    void chooseCategory(int category) {
        if ((category >= Bride::kPerPage) != (bride->categoryThumbs[3]->scale() > 0)) {
            tapOn(category >= Bride::kPerPage ? bride->categoryDownArrow : bride->categoryUpArrow);
            harness.advance(kSettled);
        }
        tapOn(bride->categoryThumbs[static_cast<size_t>(category)]);
        harness.advance(kSettled);
    }
    // The bursts at the item's layer right after the touch.
    size_t tapItem(int item) {
        const size_t bursts = touchItem(item);
        harness.advance(kSettled);
        return bursts;
    }
    size_t wear(int category, int item) {
        chooseCategory(category);
        return tapItem(item);
    }
    // Reads every item of the category in item order, including those on pages not shown, so a
    // tint left behind on a hidden page is found too.
    std::vector<stage::Color3B> tintsOf(int category) const {
        std::vector<stage::Color3B> tints;
        for (int j = 0; j < Bride::kItemCount; ++j)
            tints.push_back(thumb(category, j)->color());
        return tints;
    }
    // The tints expected when the given item is worn: grey there, white elsewhere. A negative item
    // means nothing is tinted.
    static std::vector<stage::Color3B> greyAt(int item) {
        std::vector<stage::Color3B> tints(Bride::kItemCount, stage::Color3B::white());
        if (item >= 0)
            tints[static_cast<size_t>(item)] = kGrey;
        return tints;
    }
};

// ---- opening and paging ------------------------------------------------------------

TEST_F(BrideTest, SheOpensOnTheFirstBindisAndTheFirstThreeCategories) {
    enter();
    EXPECT_EQ(bride->currentCategory, Bride::kBindi);
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2}));
    // 150 is the opacity of an arrow with nowhere to go and 255 that of a usable one.
    EXPECT_EQ(bride->itemUpArrow->opacity(), 150);
    EXPECT_EQ(bride->itemDownArrow->opacity(), 255);
    for (int i = 0; i < Bride::kCategoryCount; ++i)
        EXPECT_EQ(bride->categoryThumbs[static_cast<size_t>(i)]->scale(), i < 3 ? 1 : 0) << i;
    for (int k = 0; k < Bride::kCategoryCount; ++k)
        EXPECT_EQ(tintsOf(k), greyAt(-1)) << k;
    // Her default look: the first hair style, no necklace, nothing else worn.
    EXPECT_EQ(bride->hair->imageName(), "Dressp_used_Hair_1.png");
    EXPECT_FALSE(bride->necklace->isVisible());
    EXPECT_EQ(bride->body->imageName(), "DressUp_1_Body.png");
}

// Thumbnails of the page not showing are scaled to 0 rather than removed, so the scale tells which
// three are up.
TEST_F(BrideTest, TheCategoryArrowsShowTheOtherThreeAndBackDimmingTheOneJustUsed) {
    enter();
    tapOn(bride->categoryDownArrow);
    harness.advance(kSettled);
    for (int i = 0; i < Bride::kCategoryCount; ++i)
        EXPECT_EQ(bride->categoryThumbs[static_cast<size_t>(i)]->scale(), i < 3 ? 0 : 1) << i;
    EXPECT_EQ(bride->categoryDownArrow->opacity(), 150);
    EXPECT_EQ(bride->categoryUpArrow->opacity(), 255);

    tapOn(bride->categoryUpArrow);
    harness.advance(kSettled);
    for (int i = 0; i < Bride::kCategoryCount; ++i)
        EXPECT_EQ(bride->categoryThumbs[static_cast<size_t>(i)]->scale(), i < 3 ? 1 : 0) << i;
    EXPECT_EQ(bride->categoryUpArrow->opacity(), 150);
    EXPECT_EQ(bride->categoryDownArrow->opacity(), 255);
}

// Ten items in pages of three give 0 to 2, 3 to 5, 6 to 8 and then 9 alone. The dress ends one
// page earlier, so its item 9 is never offered.
TEST_F(BrideTest, TheDressStopsAtItsNinthItemWithItsDownArrowDimmedTheOthersShowTheTenthAlone) {
    for (int category = 0; category < Bride::kCategoryCount; ++category) {
        SCOPED_TRACE(category);
        enter();
        chooseCategory(category);
        pageDown();
        pageDown();
        EXPECT_EQ(shownItems(), (std::vector<int>{6, 7, 8}));
        if (category == Bride::kDress) {
            // At the end of the list the item down arrow is dimmed to 180, not to the 150 used for
            // the other arrows at their ends.
            EXPECT_EQ(bride->itemDownArrow->opacity(), 180);
            tapOn(bride->itemDownArrow); // dimmed: nothing happens
            harness.advance(kSettled);
            EXPECT_EQ(shownItems(), (std::vector<int>{6, 7, 8}));
            EXPECT_EQ(bride->currentPage(), 2);
        } else {
            EXPECT_EQ(bride->itemDownArrow->opacity(), 255);
            pageDown();
            EXPECT_EQ(shownItems(), (std::vector<int>{9}));
            EXPECT_EQ(bride->itemDownArrow->opacity(), 180);
        }
        EXPECT_EQ(bride->itemUpArrow->opacity(), 255);
    }
}

// Both cases matter: choosing the category already open still goes back to the first page, and a
// new category must not inherit the page of the old one.
TEST_F(BrideTest, ChoosingACategoryBringsItsItemsBackToTheFirstPageAlsoTheSameCategory) {
    enter();
    pageDown();
    ASSERT_EQ(shownItems(), (std::vector<int>{3, 4, 5}));
    chooseCategory(Bride::kBindi);
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bride->itemUpArrow->opacity(), 150);

    pageDown();
    pageDown();
    chooseCategory(Bride::kNoseRing);
    EXPECT_EQ(bride->currentCategory, Bride::kNoseRing);
    EXPECT_EQ(bride->currentPage(), 0);
    EXPECT_EQ(shownItems(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bride->itemUpArrow->opacity(), 150);
    EXPECT_EQ(bride->itemDownArrow->opacity(), 255);
}

// A dimmed arrow and anything still bouncing or growing do nothing; once
// settled, the same touches work.
TEST_F(BrideTest, ADimmedArrowOrAThumbnailStillScalingInIgnoresTouches) {
    enter();
    tapOn(bride->itemUpArrow);
    harness.advance(kSettled);
    EXPECT_EQ(bride->currentPage(), 0);

    // The first tap turns the page at once and starts the arrow's bounce. Two frames later the
    // second tap must be ignored, so the page ends at 1 and not 2.
    tapOn(bride->itemDownArrow);
    harness.frames(2);
    tapOn(bride->itemDownArrow);     // still bouncing
    tapOn(thumb(Bride::kBindi, 3));  // still growing in
    tapOn(bride->categoryDownArrow); // usable
    harness.frames(2);
    tapOn(bride->categoryThumbs[3]); // still growing in
    harness.advance(kSettled);
    EXPECT_EQ(bride->currentPage(), 1);
    EXPECT_EQ(Tikoo, -1);
    EXPECT_EQ(bride->currentCategory, Bride::kBindi);

    tapOn(thumb(Bride::kBindi, 3));
    // The globals count items from 1, so the thumbnail at index 3 gives 4; -1 stands for nothing
    // worn.
    EXPECT_EQ(Tikoo, 4);
    tapOn(bride->categoryThumbs[3]);
    EXPECT_EQ(bride->currentCategory, Bride::kHair);
}

// ---- putting items on and off ------------------------------------------------------

struct Worn {
    // One row per category, tying together what a touch on its first item should change.
    int category;
    // A pointer to member, because every enter() makes a new screen and the layer has to be looked
    // up on that one.
    stage::Sprite* Bride::*layer;
    int32_t* choice;
    const char* firstItem; // the picture of item 1 worn
    const char* off;       // what the layer shows once it comes off; none: hidden
};

// Taking an item off does not always restore the opening look. Hair opens as
// Dressp_used_Hair_1.png but comes off to Dressup_hair_D.png, while the dress goes back to the
// body picture she opened with. The necklace has no picture for this and is hidden.
const Worn kWorn[] = {
    {Bride::kBindi, &Bride::bindi, &Tikoo, "Dressp_used_bindi_1.png", "Dressp_used_bindi_11.png"},
    {Bride::kDress, &Bride::body, &Dress_M, "Dressp_used_Dress_1.png", "DressUp_1_Body.png"},
    {Bride::kEarrings, &Bride::earrings, &Eye_Ring, "Dressp_used_Eyering_1.png",
     "Dressp_used_Eyering_11.png"},
    {Bride::kHair, &Bride::hair, &Hair, "Dressp_used_Hair_1.png", "Dressup_hair_D.png"},
    {Bride::kNecklace, &Bride::necklace, &Neck_Less, "Dressp_used_Necklace_1.png", nullptr},
    {Bride::kNoseRing, &Bride::noseRing, &Nose_Ring, "Dressp_used_Nosering_1.png",
     "Dressp_used_Nosering_11.png"},
};

TEST_F(BrideTest, AWornItemTouchedAgainComesOffQuietly) {
    for (const Worn& w : kWorn) {
        SCOPED_TRACE(w.firstItem);
        enter();
        stage::Sprite* layer = bride->*w.layer;
        EXPECT_EQ(wear(w.category, 0), 1u);
        EXPECT_EQ(*w.choice, 1);
        EXPECT_EQ(layer->imageName(), w.firstItem);
        EXPECT_TRUE(layer->isVisible());
        EXPECT_EQ(tintsOf(w.category), greyAt(0));

        const size_t sounds = harness.audio().state().effectsPlayed.size();
        // The burst from putting the item on may still be at the layer, so taking it off is
        // checked by the count not rising rather than by it being 0.
        const size_t burstsBefore = burstsAt(layer->position());
        EXPECT_EQ(tapItem(0), burstsBefore);
        EXPECT_EQ(*w.choice, -1);
        EXPECT_EQ(bride->selectedItem[static_cast<size_t>(w.category)], Bride::kNothingSelected);
        if (w.off)
            EXPECT_EQ(layer->imageName(), w.off);
        else
            EXPECT_FALSE(layer->isVisible());
        EXPECT_EQ(tintsOf(w.category), greyAt(-1));
        EXPECT_EQ(harness.audio().state().effectsPlayed.size(), sounds);
    }
}

// A touch on another item swaps in one step, with no need to take the first off. The number stored
// is the index plus one, so index 7 gives 8 and picture 8.
TEST_F(BrideTest, ASecondItemOfACategoryReplacesTheFirstAndTakesTheGreyTint) {
    enter();
    wear(Bride::kEarrings, 1);
    EXPECT_EQ(tapItem(7), 1u);
    EXPECT_EQ(Eye_Ring, 8);
    EXPECT_EQ(bride->earrings->imageName(), "Dressp_used_Eyering_8.png");
    EXPECT_EQ(tintsOf(Bride::kEarrings), greyAt(7));
    // The first one is no longer worn: touched again, it goes back on.
    chooseCategory(Bride::kEarrings);
    tapItem(1);
    EXPECT_EQ(Eye_Ring, 2);
    EXPECT_EQ(tintsOf(Bride::kEarrings), greyAt(1));
}

// Paging stops every thumbnail where it is, tints included: a page turned
// while a tint is under way still leaves the worn item grey and the rest white.
TEST_F(BrideTest, APageTurnedDuringATintLeavesTheWornItemGrey) {
    enter();
    tapItem(0);
    tapItem(1);
    ASSERT_EQ(tintsOf(Bride::kBindi), greyAt(1));
    // Starts moving the grey from item 1 to item 2, then turns the page two frames later, before
    // the tint can finish. Coming back must show item 2 grey and item 1 white again.
    tapOn(thumb(Bride::kBindi, 2));
    harness.frames(2);
    tapOn(bride->itemDownArrow);
    harness.advance(kSettled);
    tapOn(bride->itemUpArrow);
    harness.advance(kSettled);
    EXPECT_EQ(Tikoo, 3);
    EXPECT_EQ(tintsOf(Bride::kBindi), greyAt(2));
}

// ---- between visits -------------------------------------------------------------------

TEST_F(BrideTest, SheKeepsHerDressAndNecklaceBetweenVisitsWithNoThumbnailTinted) {
    // The pictures are rebuilt from the globals on the second visit, while selectedItem starts
    // empty and no thumbnail is grey.
    enter();
    wear(Bride::kDress, 4);
    wear(Bride::kNecklace, 1);
    tapOn(bride->menuButton);
    harness.advance(0.3 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "DressupLevelScreen");
    tapOn(running<DressupLevelScreen>()->brideButton);
    harness.advance(kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "Dressup_View");
    // The first visit's screen has been replaced, so the pointer must be moved before anything
    // reads through it.
    bride = running<Bride>();

    EXPECT_EQ(bride->body->imageName(), "Dressp_used_Dress_5.png");
    EXPECT_TRUE(bride->necklace->isVisible());
    EXPECT_EQ(bride->necklace->imageName(), "Dressp_used_Necklace_2.png");
    for (int k = 0; k < Bride::kCategoryCount; ++k) {
        EXPECT_EQ(tintsOf(k), greyAt(-1)) << k;
        EXPECT_EQ(bride->selectedItem[static_cast<size_t>(k)], Bride::kNothingSelected);
    }
    // Not worn this visit: touched again, the dress goes on again, with its burst.
    EXPECT_EQ(wear(Bride::kDress, 4), 1u);
    EXPECT_EQ(Dress_M, 5);
    EXPECT_EQ(tintsOf(Bride::kDress), greyAt(4));
}

// The look lives for the process: the settings file never holds it, and a
// new start shows her default look.
TEST_F(BrideTest, HerLookIsNotStoredAndANewStartForgetsIt) {
    enter();
    wear(Bride::kHair, 5);
    // Writes out pending settings first; otherwise the file could lack the key merely because it
    // had not been saved yet.
    harness.settings().flush();
    std::ifstream file(harness.settingsFile());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str().find("Hair"), std::string::npos);

    enter();
    EXPECT_EQ(Hair, -1);
    EXPECT_EQ(bride->hair->imageName(), "Dressp_used_Hair_1.png");
}

// ---- leaving ------------------------------------------------------------------------

TEST_F(BrideTest, TheMenuButtonLocksEverythingAndLeavesForTheChoiceAfterItsBounceBegins) {
    enter();
    tapOn(bride->menuButton);
    EXPECT_EQ(effectsNamed("tap.mp3"), 1u);
    // The second tap on the menu button and the item touch fall 0.2 s in, when the change of scene
    // has not begun, and both must be ignored. It has begun by 0.35 s.
    harness.advance(0.2);
    tapOn(bride->menuButton);
    tapOn(thumb(Bride::kBindi, 0));
    EXPECT_EQ(Tikoo, -1);
    EXPECT_EQ(effectsNamed("tap.mp3"), 1u);
    EXPECT_FALSE(harness.inTransition());
    harness.advance(0.15);
    EXPECT_TRUE(harness.inTransition());
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "DressupLevelScreen");
}

// Back has no bounce to wait for, so the fade alone is enough time, and it goes to the level
// select rather than the bride and groom choice.
TEST_F(BrideTest, BackLeadsToTheLevelSelect) {
    enter();
    harness.back();
    harness.advance(kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}
