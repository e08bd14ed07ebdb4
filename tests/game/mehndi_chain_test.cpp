// The story chain, played through by the next buttons: the hand, the foot,
// the haldi paste, the groom's haldi, and on.

#include "ActivityTest.h"
#include "app/GameState.h"
#include "scene/Canvas.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "services/Settings.h"

using namespace shaadi;
using stage::Vec2;

class ChainTest : public DrawnFor<ActivityTest<MehdiLevelScreen>> {
protected:
    template <class Screen> Screen* arrivedAt(const char* name) {
        harness.advance(2.2);
        EXPECT_EQ(harness.sceneName(), name);
        EXPECT_FALSE(harness.inTransition());
        return static_cast<Screen*>(harness.layer());
    }
    void paintLimb(Lag_Mhedi* mehndi) {
        // The copy of the limb, made while the scene before still ran, lies
        // over the limb as this scene shows it.
        const Vec2 onLimb = Lag_Mhedi::checkPoints(mehndi->isHand())[0];
        EXPECT_GT(mehndi->revealCanvas->pixelUnder(onLimb).a, 0);
        harness.down(onScreen(mehndi->coneSprite));
        passOverMarkers(mehndi, mehndi->painter);
        harness.up({0, 0});
        harness.advance(1.3);
        ASSERT_EQ(mehndi->nextButton->opacity(), 255);
        harness.tap(onScreen(mehndi->nextButton));
    }
    void useTool(Haldi_View* haldi, int k, double wait) {
        harness.down(onScreen(haldi->toolNode(k)));
        harness.move(haldi->convertToWorldSpace({300, 500}));
        harness.move(haldi->convertToWorldSpace({441, 738}));
        harness.up({0, 0});
        harness.advance(wait);
    }
};

TEST_F(ChainTest, HandFootHaldiPasteAndTheGroomFollowOneAnotherByTheirNextButtons) {
    enterScreen(true);
    harness.tap(onScreen(screen->level1Button));

    auto* hand = arrivedAt<Lag_Mhedi>("Lag_Mhedi");
    ASSERT_TRUE(hand->isHand());
    paintLimb(hand);

    auto* foot = arrivedAt<Lag_Mhedi>("Lag_Mhedi");
    ASSERT_FALSE(foot->isHand());
    EXPECT_FLOAT_EQ(foot->parent()->scaleY(), 0.89f);
    paintLimb(foot);

    auto* haldi = arrivedAt<Haldi_View>("Haldi_View");
    useTool(haldi, Haldi_View::kBottle, 3.6);
    useTool(haldi, Haldi_View::kHaldiBowl, 2.6);
    // No button is tapped after the spoon: the scene must move on by itself within these 10 s and
    // the 2.2 s of arrivedAt.
    useTool(haldi, Haldi_View::kSpoon, 10);

    auto* groom = arrivedAt<Boy_haldi>("Boy_haldi");
    harness.down(groom->convertToWorldSpace({100, 100}));
    passOverMarkers(groom, groom->painter);
    harness.up({0, 0});
    ASSERT_TRUE(groom->finished);
    harness.advance(0.3); // the next button grows in
    harness.tap(onScreen(groom->nextButton));
    arrivedAt<stage::Node>("Dress_up_boy");
}
