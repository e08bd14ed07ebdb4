// The cone and the painting: the cone erases the bare limb along the finger's
// path, so the design underneath shows, and collects the check points it
// passes over; when it has passed over all of them the design is complete.

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/mechanics/Layout.h"
#include "scenes/mehndi/Lag_Mhedi.h"

namespace shaadi {

namespace {

// Where the celebration of a finished design bursts.
constexpr stage::Vec2 kCelebrationAt{384, 520};

} // namespace

void Lag_Mhedi::takeCone() {
    TapSound();
    cone.pick(coneRestSprite, touchPoint);
}

void Lag_Mhedi::onTouchMoved(stage::Touch& touch) {
    if (coneInHand())
        stroke(touch);
}

void Lag_Mhedi::onTouchEnded(stage::Touch&) {
    if (coneInHand())
        putConeBack();
}

// Taps wait while the cone glides back onto the panel, and the bowl shows
// how long the cone rests.
void Lag_Mhedi::putConeBack() {
    Touch_Method(kConeReturnLock);
    coneRest.show(kConeRestClockAt, kConeReturnLock);
    cone.putBack(coneRestSprite->position(), kConeGlide);
}

// The stamps follow the finger in the layer's space, at the cone's tip; the
// markers are collected around the finger itself, all along its path.
void Lag_Mhedi::stroke(stage::Touch& touch) {
    cone.follow(touchPoint);
    if (newDesign)
        putNewDesignOnTheLimb();
    painter.stroke(previousLayerPointOf(touch), touchPoint, kStampOffset);
    painter.collectAlongStroke(RevealPainter::squareAround(usedCone->position(), kMarkerReach),
                               [this] { designComplete(); });
}

// The limb is covered afresh, the chosen design waits underneath, and the
// design panel slides away. The new design starts from none of its check
// points: those the last one collected were painted over.
void Lag_Mhedi::putNewDesignOnTheLimb() {
    painter.copy({limbSprite});
    painter.resetMarkers();
    designSprite->setImage(designImage(hand_, designNo));
    newDesign = false;
    thumbLayer->runAction(stage::moveTo(kPanelSlide, kPanelHidden));
}

// The painter has already brought every marker back for another design.
void Lag_Mhedi::designComplete() {
    nextButton->runAction(
        stage::repeat(stage::sequence({stage::scaleTo(0.2, 0.8f), stage::scaleTo(0.2, 1.0f)}),
                      stage::Repeat::kForever));
    setParticle(this, kCelebrationAt, false);
    guidance::finish(this, hand_ ? guidance::kMehndiHand : guidance::kMehndiFoot);
    nextButton->setOpacity(kEnabledOpacity);
    painter.clear();
    stopAllActions();
}

} // namespace shaadi
