// The mehndi scene: the design panel, the cone and the painting.

#include "ActivityTest.h"
#include "Scribble.h"
#include "app/GameState.h"
#include "scene/Canvas.h"
#include "scene/ParticleSystem.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "services/Audio.h"
#include "services/Settings.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace shaadi;
using stage::Vec2;

class MehndiTest : public ActivityTest<Lag_Mhedi> {
protected:
    // The scene as the level select opens it, for the hands or the feet.
    Lag_Mhedi* enter(bool hand = true, bool bannerRoom = false) {
        return mehndi = enterScreen(bannerRoom, [hand] { choise_mhedi_View = hand; });
    }

    void openPanel() {
        harness.tap(onScreen(mehndi->mainThumb));
        harness.advance(1.6);
    }
    void turnPage(stage::Sprite* arrow) {
        harness.tap(onScreen(arrow));
        harness.advance(1.05);
    }
    // Opens the panel and picks design n.
    void choose(int n) {
        openPanel();
        while (mehndi->page() < (n - 1) / 2)
            turnPage(mehndi->nextArrow);
        harness.tap(onScreen(mehndi->thumb(n)));
    }
    void takeCone() { harness.down(onScreen(mehndi->coneSprite)); }
    // With the cone in hand, the finger over each marker in order.
    void paintMarkers() { passOverMarkers(mehndi, mehndi->painter); }
    size_t collectedMarkers() const { return ActivityTest::collectedMarkers(mehndi->painter); }
    size_t celebrations() const {
        size_t n = 0;
        for (stage::Node* node : harness.findByType("ParticleSystem"))
            n += static_cast<stage::ParticleSystem*>(node)->fileName() ==
                 "Tool_Completion_Particle.plist";
        return n;
    }
    bool panelShown() const { return mehndi->thumbLayer->position() == Lag_Mhedi::kPanelShown; }

    stage::Rect markerBounds() const {
        std::vector<Vec2> at;
        for (stage::Sprite* m : mehndi->painter.markers())
            at.push_back(m->position());
        return boundsOf(at);
    }
    // With the cone taken, the finger goes out left of every marker, then
    // scribbles over `area` with moves `step` apart.
    void scribbleOver(const stage::Rect& area, float step) {
        const float aside = markerBounds().minX() - 60;
        moveTo({aside, mehndi->coneSprite->position().y});
        moveTo({aside, area.minY()});
        for (Vec2 p : scribble(area, step, 60))
            moveTo(p);
    }
    size_t designsCompleted() const { return effectsNamed("particle 1.mp3"); }

    Lag_Mhedi* mehndi = nullptr;
};

// Drawn for real, so that the canvas can be read back.
class MehndiDrawingTest : public DrawnFor<MehndiTest> {
protected:
    uint8_t canvasAlpha(Vec2 p) const { return mehndi->revealCanvas->pixelUnder(p).a; }
};

// ---- layout and the design panel ------------------------------------------------

TEST_F(MehndiTest, HandsAndFeetEachHaveTheirOwnLayout) {
    struct Case {
        bool hand;
        Vec2 limb, design, next;
        const char* designImage;
        const char* mainThumb;
        int markers;
    };
    for (Case c : {Case{true,
                        {384, 512},
                        {385, 509},
                        {388, 445},
                        "hand_mhedi_Used_1.png",
                        "main_themb.png",
                        33},
                   Case{false,
                        {385, 697},
                        {385, 697},
                        {388, 610},
                        "Used_mehndi_1.png",
                        "Lag_mhedi_thumb_1.png",
                        40}}) {
        SCOPED_TRACE(c.hand ? "hand" : "foot");
        enter(c.hand);
        EXPECT_EQ(mehndi->limbSprite->position(), c.limb);
        EXPECT_EQ(mehndi->designSprite->position(), c.design);
        EXPECT_EQ(mehndi->designSprite->imageName(), c.designImage);
        EXPECT_EQ(mehndi->mainThumb->imageName(), c.mainThumb);
        EXPECT_EQ(mehndi->nextButton->position(), c.next);
        EXPECT_EQ(mehndi->nextButton->opacity(), 0);
        EXPECT_EQ(mehndi->markerCount(), c.markers);
        EXPECT_EQ(mehndi->shadowSprite->position().x < 1000, !c.hand) << "the feet's shadow";
        EXPECT_EQ(mehndi->designNo, 1);
        EXPECT_FLOAT_EQ(mehndi->menuButton->scaleY(), 0.8f);
    }
}

TEST_F(MehndiTest, ThePanelOpensOnPageZeroAndDimsTheArrowThatWouldLeaveThePages) {
    enter();
    openPanel();
    ASSERT_TRUE(panelShown());
    for (int n = 1; n <= Lag_Mhedi::kDesignCount; ++n)
        EXPECT_EQ(mehndi->thumb(n)->scaleX(), n <= 2 ? 1 : 0) << n;
    EXPECT_EQ(mehndi->prevArrow->opacity(), 150);
    turnPage(mehndi->prevArrow);
    EXPECT_EQ(mehndi->page(), 0);

    for (int page = 1; page <= 4; ++page)
        turnPage(mehndi->nextArrow);
    EXPECT_EQ(mehndi->page(), 4);
    EXPECT_EQ(mehndi->nextArrow->opacity(), 150);
    for (int n = 1; n <= Lag_Mhedi::kDesignCount; ++n)
        EXPECT_FLOAT_EQ(mehndi->thumb(n)->scaleX(), n >= 9 ? 1 : 0) << n;
    turnPage(mehndi->nextArrow);
    EXPECT_EQ(mehndi->page(), 4);

    turnPage(mehndi->prevArrow);
    EXPECT_EQ(mehndi->page(), 3);
    EXPECT_EQ(mehndi->nextArrow->opacity(), 255);
}

TEST_F(MehndiTest, APageChangeLocksTapsForASecondAndTheMainThumbnailForOneAndAHalf) {
    enter();
    harness.tap(onScreen(mehndi->mainThumb));
    harness.advance(0.3);
    EXPECT_TRUE(panelShown());
    harness.advance(1.1);
    harness.tap(onScreen(mehndi->nextArrow));
    EXPECT_EQ(mehndi->page(), 0) << "1.4 s after the main thumbnail";
    harness.advance(0.15);
    harness.tap(onScreen(mehndi->nextArrow));
    EXPECT_EQ(mehndi->page(), 1);

    harness.advance(0.95);
    harness.tap(onScreen(mehndi->nextArrow));
    EXPECT_EQ(mehndi->page(), 1) << "0.95 s after the page change";
    harness.advance(0.1);
    harness.tap(onScreen(mehndi->nextArrow));
    EXPECT_EQ(mehndi->page(), 2);

    // The main thumbnail again, with the panel shown: it stays where it is.
    harness.advance(1.05);
    harness.tap(onScreen(mehndi->mainThumb));
    harness.advance(0.3);
    EXPECT_TRUE(panelShown());
}

TEST_F(MehndiTest, ThePanelOutOfSightCannotBeTouched) {
    enter();
    // Where the arrow and the first thumbnail show once the panel is down.
    harness.tap({713, 964});
    harness.tap({276, 965});
    EXPECT_EQ(mehndi->page(), 0);
    EXPECT_EQ(mehndi->designNo, 1);
    EXPECT_EQ(mehndi->thumb(1)->numberOfRunningActions(), 0u) << "no bounce";
}

// A thumbnail tapped just before the page changes must not come back on the
// wrong page when its bounce ends.
TEST_F(MehndiTest, AThumbnailBouncingWhenItsPageLeavesStaysHidden) {
    enter();
    openPanel();
    harness.tap(onScreen(mehndi->thumb(1)));
    harness.advance(0.1);
    harness.tap(onScreen(mehndi->nextArrow));
    harness.advance(1);
    EXPECT_EQ(mehndi->thumb(1)->scaleX(), 0);
    EXPECT_FLOAT_EQ(mehndi->thumb(3)->scaleX(), 1);
    EXPECT_FLOAT_EQ(mehndi->thumb(4)->scaleX(), 1);
}

TEST_F(MehndiTest, AChosenDesignReachesTheLimbAtTheNextStrokeAndThePanelSlidesAway) {
    enter();
    choose(6);
    EXPECT_EQ(mehndi->designNo, 6);
    EXPECT_TRUE(mehndi->newDesign);
    EXPECT_EQ(mehndi->designSprite->imageName(), "hand_mhedi_Used_1.png");
    takeCone();
    moveTo({300, 500});
    EXPECT_EQ(mehndi->designSprite->imageName(), "hand_mhedi_Used_6.png");
    EXPECT_FALSE(mehndi->newDesign);
    harness.advance(0.35);
    EXPECT_EQ(mehndi->thumbLayer->position(), Lag_Mhedi::kPanelHidden);
}

// Design 1 is the one the scene opens with: a stroke before any choice paints it.
TEST_F(MehndiTest, AStrokeBeforeAnyChoicePaintsDesignOne) {
    enter(false);
    takeCone();
    moveTo({300, 500});
    EXPECT_EQ(mehndi->designSprite->imageName(), "Used_mehndi_1.png");
}

// ---- the cone -------------------------------------------------------------------

TEST_F(MehndiTest, MovingWithoutTheConePaintsNothingAndWithItPaints) {
    enter();
    const Vec2 parked = mehndi->painter.lastStamp();
    const Vec2 marker = mehndi->painter.markers()[0]->position();
    harness.down(fromLayer(marker + Vec2{30, 0}));
    moveTo(marker);
    EXPECT_EQ(mehndi->painter.lastStamp(), parked);
    EXPECT_EQ(collectedMarkers(), 0u);
    EXPECT_TRUE(mehndi->newDesign);
    harness.up(fromLayer(marker));

    takeCone();
    EXPECT_TRUE(mehndi->coneInHand());
    EXPECT_EQ(mehndi->coneRestSprite->scaleX(), 0);
    moveTo(marker);
    EXPECT_NE(mehndi->painter.lastStamp(), parked);
    EXPECT_EQ(collectedMarkers(), 1u);
}

// Stamps follow the finger in the layer's space, at the tip of the cone 45
// points up, also while the scene makes room for the banner; markers are
// collected around the finger itself.
TEST_F(MehndiTest, StampsLand45AboveTheFingerAndMarkersAreCollectedAroundIt) {
    enter(true, true);
    ASSERT_FLOAT_EQ(mehndi->parent()->scaleY(), 0.89f);
    takeCone();
    const Vec2 marker = mehndi->painter.markers()[8]->position();
    moveTo(marker + Vec2{1, 0});
    moveTo(marker);
    EXPECT_NEAR(mehndi->painter.lastStamp().x, marker.x, 0.5);
    EXPECT_NEAR(mehndi->painter.lastStamp().y, marker.y + 45, 0.5);
    EXPECT_NEAR(mehndi->usedCone->position().x, marker.x, 0.5);
    EXPECT_NEAR(mehndi->usedCone->position().y, marker.y, 0.5);
    EXPECT_EQ(mehndi->painter.markers()[8]->scaleX(), 0);

    // 39 points from a marker on both axes still collects it; 41 does not.
    const Vec2 other = mehndi->painter.markers()[0]->position();
    moveTo(other + Vec2{41, 41});
    EXPECT_EQ(mehndi->painter.markers()[0]->scaleX(), 1);
    moveTo(other + Vec2{39, 39});
    EXPECT_EQ(mehndi->painter.markers()[0]->scaleX(), 0);
}

TEST_F(MehndiTest, TheConesReturnLocksTapsForOnePointTwoSeconds) {
    enter();
    takeCone();
    moveTo({300, 500});
    harness.up(fromLayer({300, 500}));
    EXPECT_FALSE(mehndi->coneInHand());
    harness.advance(0.25);
    EXPECT_EQ(mehndi->coneRestSprite->scaleX(), 0) << "still gliding";
    harness.advance(0.1);
    EXPECT_EQ(mehndi->coneRestSprite->scaleX(), 1);
    EXPECT_FALSE(mehndi->usedCone->isVisible());

    harness.advance(0.8);
    harness.tap(onScreen(mehndi->mainThumb));
    harness.advance(0.35);
    EXPECT_FALSE(panelShown()) << "1.15 s after the release";
    harness.tap(onScreen(mehndi->mainThumb));
    harness.advance(0.35);
    EXPECT_TRUE(panelShown());
}

// The scene does not hear cancelled touches: the cone stays in hand and the
// next touch paints at once.
TEST_F(MehndiTest, AfterACancelledTouchTheConeStaysInHand) {
    enter();
    takeCone();
    moveTo({300, 500});
    // Going to the background cancels the touch.
    harness.background();
    harness.foreground();
    EXPECT_TRUE(mehndi->coneInHand());
    EXPECT_FALSE(harness.logged("touch cancelled"));

    const Vec2 marker = mehndi->painter.markers()[3]->position();
    harness.down(fromLayer(marker + Vec2{1, 0}));
    moveTo(marker);
    EXPECT_EQ(mehndi->painter.markers()[3]->scaleX(), 0);
}

// ---- markers and completion -------------------------------------------------------

TEST_F(MehndiTest, MarkersCountOnceEachInAnyOrder) {
    enter(false);
    takeCone();
    const auto& markers = mehndi->painter.markers();
    for (size_t k = markers.size(); k-- > 20;) {
        moveTo(markers[k]->position() + Vec2{0.5f, 0});
        moveTo(markers[k]->position());
        EXPECT_EQ(static_cast<size_t>(mehndi->collected()), collectedMarkers());
    }
    const int collected = mehndi->collected();
    moveTo(markers[25]->position() + Vec2{0.5f, 0});
    moveTo(markers[25]->position());
    EXPECT_EQ(mehndi->collected(), collected) << "passing over again";
}

TEST_F(MehndiTest, TheMoveThatCollectsTheLastMarkerCompletesTheDesign) {
    enter();
    takeCone();
    const auto& markers = mehndi->painter.markers();
    paintMarkers();
    // Every marker came back at completion, except those the same pass
    // collected afterwards, which count towards the next round.
    EXPECT_EQ(static_cast<size_t>(mehndi->collected()), collectedMarkers());
    EXPECT_LT(collectedMarkers(), markers.size() / 2);
    EXPECT_EQ(mehndi->nextButton->opacity(), 255);
    EXPECT_EQ(mehndi->nextButton->numberOfRunningActions(), 1u);
    EXPECT_EQ(effectsNamed("particle 1.mp3"), 1u);
    EXPECT_EQ(celebrations(), 1u);
    harness.advance(0.2);
    EXPECT_NEAR(mehndi->nextButton->scale(), 0.8f, 0.02) << "pulsing";
}

// A fast scribble, its moves far apart, counts everywhere its stamps went:
// over the whole limb it completes the design, and over the half nearer the
// bottom of the screen it leaves the other half to do.
TEST_F(MehndiTest, AFastScribbleCountsAllAlongItsPath) {
    for (bool hand : {true, false}) {
        for (float step : {80.0f, 100.0f, 160.0f}) {
            SCOPED_TRACE(std::string(hand ? "hand" : "foot") + ", moves " +
                         std::to_string(static_cast<int>(step)) + " apart");
            enter(hand);
            takeCone();
            scribbleOver(markerBounds(), step);
            EXPECT_EQ(designsCompleted(), 1u);

            enter(hand);
            takeCone();
            stage::Rect half = markerBounds();
            half.size.height /= 2;
            scribbleOver(half, step);
            EXPECT_EQ(designsCompleted(), 0u);
            // The cone reaches 40 points beyond its last row.
            for (stage::Sprite* m : mehndi->painter.markers())
                EXPECT_EQ(m->scaleX() == 0, m->position().y <= half.maxY() + 40)
                    << m->position().x << ", " << m->position().y;
        }
    }
}

// A design chosen part-way starts from none of its check points: what was
// painted of the last one was covered with the bare limb again.
TEST_F(MehndiTest, ADesignChosenPartWayStartsItsCheckPointsAfresh) {
    enter(false);
    // Two halves of the foot, each beyond the cone's reach from the other.
    stage::Rect first = markerBounds(), second = first;
    first.size.height /= 2;
    second.origin.y += first.size.height + 41;
    second.size.height -= first.size.height + 41;
    takeCone();
    scribbleOver(first, 20);
    ASSERT_GT(mehndi->collected(), 0);
    harness.up({0, 0});
    harness.advance(1.3);

    choose(2);
    takeCone();
    scribbleOver(second, 20);
    EXPECT_EQ(mehndi->designSprite->imageName(), "Used_mehndi_2.png");
    EXPECT_EQ(designsCompleted(), 0u) << "the first half is bare again";
    scribbleOver(first, 20);
    EXPECT_EQ(designsCompleted(), 1u);
}

TEST_F(MehndiDrawingTest, AnotherDesignCoversTheLimbAgainAndCompletesAgain) {
    enter();
    const Vec2 palm{128, 295};
    takeCone();
    paintMarkers();
    ASSERT_EQ(effectsNamed("particle 1.mp3"), 1u);
    EXPECT_EQ(canvasAlpha({600, 400}), 0) << "the canvas is cleared";
    harness.up({0, 0});
    harness.advance(1.3);

    choose(2);
    takeCone();
    moveTo({700, 950});
    EXPECT_EQ(mehndi->designSprite->imageName(), "hand_mhedi_Used_2.png");
    EXPECT_GT(canvasAlpha(palm), 0) << "the bare hand covers the new design";
    paintMarkers();
    EXPECT_EQ(effectsNamed("particle 1.mp3"), 2u);
    EXPECT_EQ(mehndi->nextButton->numberOfRunningActions(), 2u) << "another pulse";
    EXPECT_EQ(canvasAlpha(palm), 0);
}

// ---- the canvas ---------------------------------------------------------------------

TEST_F(MehndiDrawingTest, AStrokeErasesTheCanvasAlongItsPathAndNowhereElse) {
    enter(true, true);
    // Across the left palm, from right to left.
    const Vec2 from{210, 515}, to{110, 515};
    takeCone();
    moveTo(from);
    // A fresh copy of the hand, without the stroke from the cone up to here.
    mehndi->painter.copy({mehndi->limbSprite});
    moveTo(to);
    // Stamps of 48 points, 45 above the finger.
    const float y = 515 + 45;
    for (float x = 110; x <= 210; x += 10) {
        EXPECT_EQ(canvasAlpha({x, y}), 0) << x;
        EXPECT_EQ(canvasAlpha({x, y + 20}), 0) << x;
        EXPECT_EQ(canvasAlpha({x, y - 20}), 0) << x;
        EXPECT_GT(canvasAlpha({x, y + 30}), 0) << x;
        EXPECT_GT(canvasAlpha({x, y - 30}), 0) << x;
    }
    EXPECT_GT(canvasAlpha({80, y}), 0) << "beyond the end";
    EXPECT_GT(canvasAlpha({240, y}), 0) << "before the start";
    EXPECT_FLOAT_EQ(mehndi->parent()->scaleY(), 0.89f) << "the squeeze is back after drawing";
}

// The limb is copied into the canvas as the scene is built, which may be
// while a fade runs: the copy acts on the scene's own layer and scene, lies
// over the limb, and leaves the fade's squeeze as it is.
TEST_F(MehndiDrawingTest, BuiltDuringAFadeTheSceneCoversItsLimbAndLeavesTheFadeAlone) {
    enter(true, true);
    harness.back();
    harness.frames(2);
    ASSERT_TRUE(harness.inTransition());
    stage::Node* fade = director().runningScene();
    ASSERT_FLOAT_EQ(fade->scaleY(), 0.89f);
    auto scene = Lag_Mhedi::createScene();
    mehndi = static_cast<Lag_Mhedi*>(scene->children().front().get());
    EXPECT_FLOAT_EQ(fade->scaleY(), 0.89f);
    for (Vec2 p : Lag_Mhedi::checkPoints(true))
        EXPECT_GT(canvasAlpha(p), 0) << p.x << ", " << p.y;
    EXPECT_EQ(canvasAlpha({384, 1000}), 0) << "above the fingers";
}

// ---- the way on and back -------------------------------------------------------------

TEST_F(MehndiTest, TheNextButtonAnswersOnlyOnceTheDesignIsComplete) {
    enter();
    harness.tap(onScreen(mehndi->nextButton));
    harness.advance(1 + kFadeEnd);
    ASSERT_EQ(harness.layer(), mehndi);

    takeCone();
    paintMarkers();
    harness.up({0, 0});
    harness.advance(1.3);
    harness.tap(onScreen(mehndi->nextButton));
    harness.advance(0.9);
    EXPECT_EQ(harness.layer(), mehndi) << "the next step waits a second";
    EXPECT_TRUE(choise_mhedi_View);
    harness.advance(0.1 + kFadeEnd);
    ASSERT_EQ(harness.sceneName(), "Lag_Mhedi");
    EXPECT_FALSE(static_cast<Lag_Mhedi*>(harness.layer())->isHand());
    EXPECT_FALSE(choise_mhedi_View);
}

TEST_F(MehndiTest, TheMenuButtonAndBackLeadToTheMehndiLevelSelect) {
    enter();
    expectLeavingButton(mehndi->menuButton, 0.3, "MehdiLevelScreen");
    enter(false);
    expectBackLeadsTo("MehdiLevelScreen");
}
