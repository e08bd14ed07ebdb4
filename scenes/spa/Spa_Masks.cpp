// The two face masks painted through the reveal canvas, the shower that
// washes them off and the towel that dries the drops.

#include "scenes/spa/Spa_View.h"

#include <algorithm>

namespace shaadi {

using stage::Vec2;

namespace {

constexpr float kMarkerReach = 40;

// Where each mask's brush works, from the finger: the mask tools' sponges sit there.
Vec2 brushOffset(SpaTool tool) {
    return tool == SpaTool::FaceMask ? Vec2{0, 50} : Vec2{-25, 105};
}

} // namespace

void Spa_View::setMask() {
    if (selectedTool != SpaTool::FaceMask && selectedTool != SpaTool::HerbalMask)
        return;
    painter.copy({characterSprite, dirtSprite, injurySprite});
    // Under the copy of the face the mask does not show until it is painted.
    (selectedTool == SpaTool::FaceMask ? mask1Sprite : mask2Sprite)->setVisible(true);
}

void Spa_View::paintMask(stage::Touch& touch) {
    playToolSound("blush.mp3", 1.0f);
    // The stroke lives where the face does: in the layer's space; the
    // markers are collected around the brush all along it.
    const Vec2 brush = layerPointOf(touch) + brushOffset(selectedTool);
    painter.stroke(previousLayerPointOf(touch), layerPointOf(touch), brushOffset(selectedTool));
    painter.collectAlongStroke(RevealPainter::squareAround(brush, kMarkerReach),
                               [this] { completeMask(); });
}

void Spa_View::completeMask() {
    recordJob();
    (selectedTool == SpaTool::FaceMask ? dirtSprite : injurySprite)->setScale(0);
    painter.clear();
    putBackAfterJob();
}

stage::Sprite* Spa_View::showerMask(SpaTool code) const {
    return code == SpaTool::Shower ? mask1Sprite : mask2Sprite;
}

bool Spa_View::showerWashes(SpaTool code) const {
    const stage::Sprite* mask = showerMask(code);
    return mask->isVisible() && probeSprite->boundingBox().intersects(mask->boundingBox());
}

// The shower's wrap-up: the mask is gone and the next one can be captured.
void Spa_View::washedOff(SpaTool code) {
    stage::Sprite* mask = showerMask(code);
    painter.resetMarkers();
    maskCaptured = false;
    mask->setVisible(false);
    mask->setOpacity(255);
}

// Every move washes a little.
void Spa_View::showerMove(stage::Touch&) {
    playToolSound("shower.mp3", 4.6f);
    const SpaTool code = selectedTool;
    if (!showerWashes(code))
        return;
    stage::Sprite* mask = showerMask(code);
    mask->setOpacity(static_cast<uint8_t>(mask->opacity() - 1));
    if (mask->opacity() > 5)
        return;
    recordJob();
    washedOff(code);
    putBackAfterJob();
}

void Spa_View::update(float) {
    showTrayGhosts();
    for (SpaTool code : {SpaTool::Shower, SpaTool::SecondShower})
        if (selectedTool == code)
            showerFrame(code);
}

// A shower held over the mask washes faster, and wets the face.
void Spa_View::showerFrame(SpaTool code) {
    moveProbe(probeOffset_);
    if (!showerWashes(code))
        return;
    stage::Sprite* mask = showerMask(code);
    mask->setOpacity(static_cast<uint8_t>(std::max(0, mask->opacity() - 5)));
    for (stage::Sprite* drop : drops)
        drop->setOpacity(static_cast<uint8_t>(std::min(255, drop->opacity() + 5)));
    if (mask->opacity() > 20)
        return;
    // A mask washed off while the shower rests counts as much as one washed by moving it.
    recordJob();
    for (stage::Sprite* drop : drops)
        drop->setOpacity(255);
    washedOff(code);
    // The sound plays on until it ends or the finger is lifted.
    leaveHand();
}

void Spa_View::towelMove(stage::Touch&) {
    const stage::Rect towel = probeSprite->boundingBox();
    const SpaTool code = selectedTool;
    for (stage::Sprite* drop : drops) {
        if (!towel.intersects(drop->boundingBox()) || drop->opacity() == 0)
            continue;
        drop->setOpacity(0);
        const auto dry = std::count_if(std::begin(drops), std::end(drops),
                                       [](stage::Sprite* d) { return d->opacity() == 0; });
        if (dry == kDropCount && selectedTool == code) {
            recordJob();
            putBackAfterJob();
        }
    }
}

} // namespace shaadi
