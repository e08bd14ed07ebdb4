// The groom's haldi: rubbing the paste on with a hand that follows the finger.

#include "ActivityTest.h"
#include "Scribble.h"
#include "app/GameState.h"
#include "scene/Canvas.h"
#include "scenes/haldi/Boy_haldi.h"
#include "services/Audio.h"
#include "services/Settings.h"

#include <algorithm>

using namespace shaadi;
using stage::Vec2;

// Drives the groom's haldi screen with simulated touches and checks the painting, the markers, the
// blink and the ways out. The fixture keeps a pointer to the screen last entered, and each test
// must enter before it touches that pointer. Dragging erases the clean groom from a canvas and
// collects the markers passed; once the groom is finished, the hand goes and the next button grows
// in. A second fixture adds reading the canvas's pixels, for the tests where the erased area
// itself matters.
class GroomHaldiTest : public ActivityTest<Boy_haldi> {
protected:
    // Each call opens a new screen and replaces the stored pointer, so pointers to nodes of the
    // earlier screen must not be used afterwards.
    Boy_haldi* enter(bool bannerRoom = false) { return groom = enterScreen(bannerRoom); }

    // A drag over every marker in order; the finger stays down.
    void rubMarkers() {
        // The touch lands one point beside the first marker, so that the move onto that marker has
        // some length. Nothing here lifts the finger: a caller can go on moving, and must lift it
        // before tapping elsewhere.
        harness.down(fromLayer(groom->painter.markers()[0]->position() + Vec2{1, 0}));
        passOverMarkers(groom, groom->painter);
    }
    // The base class's name is spelled out because this method hides the inherited one of the same
    // name; a plain call with the painter would not compile.
    size_t collectedMarkers() const { return ActivityTest::collectedMarkers(groom->painter); }

    Boy_haldi* groom = nullptr;
};

class GroomHaldiDrawingTest : public DrawnFor<GroomHaldiTest> {
protected:
    // Zero means that the clean groom is erased at this point and the one in haldi shows through;
    // anything above zero still covers him.
    uint8_t canvasAlpha(Vec2 p) const { return groom->revealCanvas->pixelUnder(p).a; }
};

// ---- painting ------------------------------------------------------------------------

TEST_F(GroomHaldiTest, AnyDragPaintsWithTheHandAtTheFingerAndLiftingHidesIt) {
    enter(true);
    EXPECT_FALSE(groom->handSprite->isVisible());
    const Vec2 shoulder = groom->painter.markers()[20]->position();
    // Landing 2 points to the right makes the next move 2 points long, so the stamp one point back
    // falls on shoulder.x + 1.
    harness.down(fromLayer(shoulder + Vec2{2, 0}));
    moveTo(shoulder);
    EXPECT_TRUE(groom->handSprite->isVisible());
    EXPECT_NEAR(groom->handSprite->position().x, shoulder.x, 0.5);
    EXPECT_NEAR(groom->handSprite->position().y, shoulder.y, 0.5);
    // Two stamps: on the finger and one point back towards where it was.
    EXPECT_NEAR(groom->painter.lastStamp().x, shoulder.x + 1, 0.01);
    EXPECT_NEAR(groom->painter.lastStamp().y, shoulder.y, 0.01);
    // A collected marker is squeezed to a width of zero; the screen's own counter must agree with
    // the number of markers.
    EXPECT_EQ(groom->painter.markers()[20]->scaleX(), 0);
    EXPECT_EQ(static_cast<size_t>(groom->collected()), collectedMarkers());
    harness.up(fromLayer(shoulder));
    EXPECT_FALSE(groom->handSprite->isVisible());
}

// A fast scribble, its moves far apart, counts everywhere the hand went:
// over the whole groom it finishes him, over the half nearer his feet it
// leaves the other half to do. The hand's picture is 150 points wide, so
// only moves further apart than that leave gaps between its places.
TEST_F(GroomHaldiTest, AFastScribbleCountsAllAlongItsPath) {
    // 80 and 100 are narrower than the hand's 150 points; 160 and 240 are wider and pass only if
    // the path between two moves is counted too.
    for (float step : {80.0f, 100.0f, 160.0f, 240.0f}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " apart");
        for (bool whole : {true, false}) {
            enter();
            std::vector<Vec2> at;
            for (stage::Sprite* m : groom->painter.markers())
                at.push_back(m->position());
            stage::Rect area = boundsOf(at);
            // The rectangle's origin stays where it is and y grows upwards, so half the height
            // leaves the part at his feet.
            if (!whole)
                area.size.height /= 2;
            const std::vector<Vec2> path = scribble(area, step, 60);
            harness.down(fromLayer(path.front()));
            for (Vec2 p : path)
                moveTo(p);
            EXPECT_EQ(groom->finished, whole);
            if (whole)
                continue;
            // The hand's picture reaches this far beyond the finger on its last row.
            const float reach = groom->handSprite->boundingBox().maxY() - area.maxY();
            // The comparison works both ways: a marker up to the hand's upper edge must be
            // collected, and one above it must not.
            for (stage::Sprite* m : groom->painter.markers())
                EXPECT_EQ(m->scaleX() == 0, m->position().y <= area.maxY() + reach)
                    << m->position().x << ", " << m->position().y;
        }
    }
}

TEST_F(GroomHaldiTest, MarkersCountOnceEachInAnyOrder) {
    enter();
    const auto& markers = groom->painter.markers();
    harness.down(fromLayer(markers.back()->position()));
    // The condition compares before it decrements: k = 41 still passes and the body runs with 40,
    // then the loop stops. Markers 50 and 51 are both on the way.
    for (size_t k = markers.size(); k-- > 40;) {
        moveTo(markers[k]->position() + Vec2{0.5f, 0});
        moveTo(markers[k]->position());
        EXPECT_EQ(static_cast<size_t>(groom->collected()), collectedMarkers());
    }
    const int collected = groom->collected();
    // Marker 45 was collected in the loop above, so this second pass must leave the count alone.
    moveTo(markers[45]->position() + Vec2{0.5f, 0});
    moveTo(markers[45]->position());
    EXPECT_EQ(groom->collected(), collected) << "passing over again";
    // Both markers on (528, 63) count.
    EXPECT_EQ(markers[50]->position(), markers[51]->position());
}

TEST_F(GroomHaldiTest, BeforeTheGroomIsDoneTheNextButtonCanBeNeitherSeenNorHit) {
    enter();
    EXPECT_FALSE(stage::qa::Harness::isShown(groom->nextButton));
    harness.tap(onScreen(groom->nextButton));
    harness.tap({708, 964});
    // The same wait brings up the next screen once the button works, so a tap that had counted
    // would show here.
    harness.advance(1 + kFadeEnd);
    EXPECT_EQ(harness.layer(), groom);
}

TEST_F(GroomHaldiDrawingTest, WhenTheGroomIsDoneDragsNeitherShowTheHandNorPaint) {
    enter();
    rubMarkers();
    ASSERT_TRUE(groom->finished);
    EXPECT_FALSE(groom->handSprite->isVisible());
    EXPECT_EQ(canvasAlpha({386, 460}), 0) << "the canvas is cleared";
    EXPECT_EQ(harness.audio().state().effectsPlayed.size(), 0u) << "no sound, no burst";
    harness.advance(0.2);
    EXPECT_NEAR(groom->nextButton->scale(), 1, 0.02) << "the next button grew in";
    harness.advance(0.2);
    EXPECT_NEAR(groom->nextButton->scale(), 0.8, 0.02) << "and pulses";

    const Vec2 stamp = groom->painter.lastStamp();
    // The cleared canvas is transparent everywhere, and a stroke on it would leave no trace.
    // Refilling it makes any wrongly painted stamp visible.
    groom->painter.copy({groom->characterSprite});
    moveTo({300, 300});
    moveTo({320, 320});
    EXPECT_FALSE(groom->handSprite->isVisible());
    EXPECT_EQ(groom->painter.lastStamp(), stamp);
    EXPECT_GT(canvasAlpha({320, 320}), 0);
    harness.up(fromLayer({320, 320}));

    harness.tap(onScreen(groom->nextButton));
    harness.advance(1 + kFadeEnd);
    EXPECT_EQ(harness.sceneName(), "Dress_up_boy");
}

// Stamps of 160 points, centred on the finger.
TEST_F(GroomHaldiDrawingTest, AStrokeErasesTheCanvasAlongItsPathAndNowhereElse) {
    enter(true);
    const Vec2 from{300, 250}, to{450, 250};
    harness.down(fromLayer(from + Vec2{1, 0}));
    moveTo(from);
    // A fresh copy of the groom, without the stroke's first step.
    groom->painter.copy({groom->characterSprite});
    // A single move of 150 points: the places between its ends are erased only if the stroke fills
    // them in.
    moveTo(to);
    for (float x = 300; x <= 450; x += 25) {
        // A stamp 160 points wide reaches 80 from its centre, so 75 above and below the path is
        // erased and 90 is not.
        EXPECT_EQ(canvasAlpha({x, 250}), 0) << x;
        EXPECT_EQ(canvasAlpha({x, 250 + 75}), 0) << x;
        EXPECT_EQ(canvasAlpha({x, 250 - 75}), 0) << x;
        EXPECT_GT(canvasAlpha({x, 250 + 90}), 0) << x;
        EXPECT_GT(canvasAlpha({x, 250 - 90}), 0) << x;
    }
    EXPECT_GT(canvasAlpha({300 - 90, 250}), 0);
    EXPECT_GT(canvasAlpha({450 + 90, 250}), 0);
    // The room for the banner squeezes the screen's height, so the checks above also cover touches
    // converted through that scale.
    EXPECT_FLOAT_EQ(groom->parent()->scaleY(), 0.89f);
}

// ---- the blink ------------------------------------------------------------------------

TEST_F(GroomHaldiTest, TheGroomBlinksWithClosedEyesAtHisOwnPaceUntilHeIsDone) {
    enter();
    EXPECT_EQ(groom->blinkSprite->imageName(), "Boy_haldi_Eb.png");
    const double pause = groom->blinkInterval();
    EXPECT_TRUE(pause >= 1 && pause <= 5 && pause == static_cast<int>(pause)) << pause;
    std::vector<double> closings;
    bool shut = false;
    double shutFor = 0;
    const double start = harness.time();
    // The window ends after the third blink and before a fourth. With a pause of 2, the eyes close
    // at 2, 4 and 6 s, and counting stops at 6.5 s.
    while (harness.time() - start < 3 * pause + 0.5) {
        harness.frames(1);
        const bool now = groom->blinkSprite->isVisible();
        // Only the change from open to shut counts as a closing; a blink lasts several frames.
        if (now && !shut)
            closings.push_back(harness.time() - start);
        shutFor += now ? stage::qa::Harness::kStep : 0;
        shut = now;
    }
    ASSERT_EQ(closings.size(), 3u);
    for (size_t k = 0; k < closings.size(); ++k)
        EXPECT_NEAR(closings[k], pause * static_cast<double>(k + 1), 0.04) << k;
    EXPECT_NEAR(shutFor, 3 * 0.2, 0.06);

    rubMarkers();
    ASSERT_TRUE(groom->finished);
    // Longer than a pause and a 0.2 s blink together, so a loop still running would have closed
    // the eyes once more. The hidden picture alone could also mean that he is between two blinks,
    // hence the count of actions.
    harness.advance(pause + 0.3);
    EXPECT_FALSE(groom->blinkSprite->isVisible());
    EXPECT_EQ(groom->numberOfRunningActions(), 0u) << "the blink loop ended";
}

// ---- the way out ------------------------------------------------------------------------

TEST_F(GroomHaldiTest, TheMenuButtonAndBackLeadToTheLevelSelect) {
    enter();
    expectLeavingButton(groom->menuButton, 1.0, "LevelScreen");
    // The button has already left the screen, so the back key needs a new one.
    enter();
    expectBackLeadsTo("LevelScreen");
}
