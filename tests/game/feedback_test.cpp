// Feedback the player sees while the rules stay as they are: a rest shows
// its clock and answers a touch it ignores with a gentle "not yet", and
// whatever the player picks is marked on its panel at once.
#include "GuidanceTest.h"
#include "app/GameState.h"
#include "app/mechanics/ChosenMark.h"
#include "app/mechanics/RestCue.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/mehndi/Lag_Mhedi.h"

#include <string>
#include <vector>

using namespace shaadi;

using stage::Vec2;

class FeedbackTest : public GuidanceTest {
protected:
    stage::Sprite* clock() const {
        return static_cast<stage::Sprite*>(harness.findByName(RestCue::kClockName));
    }
    bool clockShown() const { return clock() && stage::qa::Harness::isShown(clock()); }
    size_t notYets() const { return effectsNamed(RestCue::kNotYetSound); }

    // The marked nodes among `nodes`, by their index.
    template <class Nodes> static std::vector<size_t> marked(const Nodes& nodes) {
        std::vector<size_t> found;
        size_t k = 0;
        for (stage::Node* node : nodes) {
            if (isMarkedChosen(node))
                found.push_back(k);
            ++k;
        }
        return found;
    }
};

// ---- rests that show ---------------------------------------------------------------

TEST_F(FeedbackTest, TheConesRestShowsOnTheBowlAndATouchMeanwhileGetsANotYet) {
    auto* mehndi = enter<Lag_Mhedi>(false, [] { choise_mhedi_View = true; });
    ASSERT_NE(clock(), nullptr);
    EXPECT_FALSE(clockShown()) << "no rest, no clock";

    // A stroke, and the cone goes back to rest.
    harness.down(onScreen(mehndi->coneSprite));
    harness.move(mehndi->convertToWorldSpace({300, 500}));
    harness.move(mehndi->convertToWorldSpace({320, 520}));
    harness.up(mehndi->convertToWorldSpace({320, 520}));
    harness.frames(1);
    ASSERT_TRUE(clockShown()) << "the clock stands on the bowl as the rest starts";
    EXPECT_EQ(clock()->imageName(), "Rest_Clock_1.png");
    harness.advance(0.6);
    EXPECT_NE(clock()->imageName(), "Rest_Clock_1.png") << "and fills up";

    // Taken again during the rest: the knock and the shake, and no cone.
    const size_t knocks = notYets();
    harness.tap(onScreen(mehndi->coneSprite));
    EXPECT_EQ(notYets(), knocks + 1) << "a touch in the rest is not met by silence";
    EXPECT_FALSE(mehndi->coneInHand()) << "the rule stays: the cone rests 1.2 s";
    harness.frames(3);
    EXPECT_NE(clock()->rotation(), 0) << "the clock shakes its head";

    // Once the rest is over: the clock pops and goes, the cone is there to take.
    harness.advance(0.65);
    harness.advance(0.3);
    EXPECT_FALSE(clockShown()) << "the clock is gone when the cone can be taken";
    const size_t before = notYets();
    harness.down(onScreen(mehndi->coneSprite));
    EXPECT_TRUE(mehndi->coneInHand());
    EXPECT_EQ(notYets(), before) << "a touch that works gets no not-yet";
    harness.up(onScreen(mehndi->coneSprite));
}

TEST_F(FeedbackTest, ALockWithoutAClockStillAnswersATouchUnderTheFinger) {
    auto* mehndi = enter<Lag_Mhedi>(false, [] { choise_mhedi_View = true; });
    // The design panel's slide locks the screen for 1.5 s.
    harness.tap(onScreen(mehndi->mainThumb));
    harness.advance(0.4);
    const size_t knocks = notYets();
    harness.tap(mehndi->convertToWorldSpace({300, 500}));
    EXPECT_EQ(notYets(), knocks + 1);
    harness.frames(1);
    ASSERT_TRUE(clockShown()) << "a small clock under the finger, a moment";
    EXPECT_GT(clock()->position().y, 500) << "above the finger, not under it";
    harness.advance(0.6);
    EXPECT_FALSE(clockShown());
    harness.advance(1.0);
    const size_t later = notYets();
    harness.tap(mehndi->convertToWorldSpace({300, 500}));
    EXPECT_EQ(notYets(), later) << "the lock is over: no cue";
}

// The ceremonies' locks answer a touch in them too: the rings' 1.3 s after
// a second card, the gajra's 0.5 s after a style.
TEST_F(FeedbackTest, ATouchInACeremonysLockGetsTheNotYetAndTheSameTouchWorksAfter) {
    auto* rings = enter<EngagementView>(false);
    tapOn(rings->covers[0]);
    harness.advance(0.5);
    tapOn(rings->covers[1]);
    harness.advance(0.4);
    tapOn(rings->covers[2]);
    EXPECT_EQ(notYets(), 1u);
    EXPECT_EQ(rings->openCount, 0) << "the rule stays: the third card waits";
    harness.advance(1.0);
    tapOn(rings->covers[2]);
    EXPECT_EQ(rings->openCount, 1);
    EXPECT_EQ(notYets(), 1u);

    auto* gajra = enter<GajaraView>(false);
    tapOn(gajra->styles[1]);
    harness.advance(0.2);
    tapOn(gajra->styles[0]);
    EXPECT_EQ(notYets(), 1u) << "a new launch, a new count";
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_2.png");
    harness.advance(0.4);
    tapOn(gajra->styles[0]);
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_1.png");
    EXPECT_EQ(notYets(), 1u);
}

// ---- choices that show at once -------------------------------------------------------

TEST_F(FeedbackTest, TheChosenDesignIsMarkedOnTheTapBeforeAnyStroke) {
    for (bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        auto* mehndi = enter<Lag_Mhedi>(false, [hand] { choise_mhedi_View = hand; });
        EXPECT_EQ(marked(mehndi->thumbs), std::vector<size_t>{0}) << "the design it opens with";
        harness.tap(onScreen(mehndi->mainThumb));
        harness.advance(1.6);
        harness.tap(onScreen(mehndi->thumb(2)));
        EXPECT_EQ(marked(mehndi->thumbs), std::vector<size_t>{1}) << "marked on the tap itself";
        EXPECT_TRUE(mehndi->newDesign) << "the design still waits for the stroke";
    }
}

TEST_F(FeedbackTest, TheGajraOnTheBrideIsMarkedOnItsPanel) {
    auto* gajra = enter<GajaraView>(false);
    EXPECT_EQ(marked(gajra->styles), std::vector<size_t>{4}) << "she opens in gajra 5";
    tapOn(gajra->styles[1]);
    EXPECT_EQ(marked(gajra->styles), std::vector<size_t>{1});
    harness.advance(0.6);
    tapOn(gajra->styles[0]);
    EXPECT_EQ(marked(gajra->styles), std::vector<size_t>{0});
}

TEST_F(FeedbackTest, TheMandapsObjectAndTheCardsToolInHandAreMarked) {
    // Nothing marked at first; then the button tapped last, and it alone.
    auto expectMarkFollows = [this](const auto& buttons, std::vector<size_t> taps) {
        EXPECT_TRUE(marked(buttons).empty());
        for (size_t k : taps) {
            tapOn(buttons[k]);
            EXPECT_EQ(marked(buttons), std::vector<size_t>{k});
            harness.advance(0.6);
        }
    };
    expectMarkFollows(enter<MandapDecoration>(false)->objectButtons, {1, 2, 0});
    expectMarkFollows(enter<Invitationview>(false)->toolButtons, {3, 0, 3});
}

TEST_F(FeedbackTest, WhatTheGroomWearsIsMarkedInEachCategory) {
    auto* groom = enter<Dress_up_boy>(false);
    harness.advance(0.3);
    for (const auto& items : groom->itemThumbs)
        EXPECT_EQ(marked(items), std::vector<size_t>{0}) << "he opens in item 1 of each";
    tapOn(groom->categoryThumbs[1]);
    harness.advance(1.3);
    tapOn(groom->itemThumbs[1][2]);
    EXPECT_EQ(marked(groom->itemThumbs[1]), std::vector<size_t>{2});
    EXPECT_EQ(marked(groom->itemThumbs[0]), std::vector<size_t>{0}) << "the others keep theirs";
}
