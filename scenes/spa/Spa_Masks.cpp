// The two face masks painted through the reveal canvas, the shower that
// washes them off and the towel that dries the drops.

#include "actions/Actions.h"
#include "runtime/Director.h"
#include "scenes/spa/Spa_View.h"

#include <algorithm>
#include <cmath>

namespace shaadi {

using stage::Vec2;

namespace {

constexpr Vec2 kShowerProbeOffset{-100, 200};
constexpr Vec2 kTowelProbeOffset{0, 200};
constexpr float kMarkerReach = 40;

// Where each mask's brush works, from the finger: the mask tools' sponges sit there.
Vec2 brushOffset(int code) {
    return code == 1 ? Vec2{0, 50} : Vec2{-25, 105};
}

bool withinSquare(Vec2 point, Vec2 centre, float halfSide) {
    const stage::Rect square(centre.x - halfSide, centre.y - halfSide, 2 * halfSide, 2 * halfSide);
    return square.contains(point);
}

} // namespace

// The canvas must receive the face as the layer lays it out, unsqueezed by
// the tall-screen fit or the banner's room; the scale comes back right after.
void Spa_View::withFlatScale(const std::function<void()>& draw) {
    stage::Node* scene = parent();
    const float layerScaleY = scaleY();
    const float sceneScaleY = scene ? scene->scaleY() : 1.0f;
    setScaleY(1);
    if (scene)
        scene->setScaleY(1);
    draw();
    setScaleY(layerScaleY);
    if (scene)
        scene->setScaleY(sceneScaleY);
}

void Spa_View::setMask() {
    if (selectedTool != 1 && selectedTool != 4)
        return;
    withFlatScale([this] {
        revealCanvas->beginWithClear(0, 0, 0, 0);
        revealCanvas->draw(characterSprite);
        revealCanvas->draw(dirtSprite);
        revealCanvas->draw(injurySprite);
        revealCanvas->end();
    });
    // Under the copy of the face the mask does not show until it is painted.
    (selectedTool == 1 ? mask1Sprite : mask2Sprite)->setVisible(true);
}

void Spa_View::resetMarkers() {
    for (int k = 0; k < kMarkerCount; ++k)
        markers[static_cast<size_t>(k)]->setScale(1);
}

void Spa_View::paintMask(stage::Touch& touch) {
    playToolSound("blush.mp3", 1.0f);
    // The stroke lives where the face does: in the layer's space.
    const stage::Director& director = stage::Director::instance();
    const Vec2 current = convertToNodeSpace(director.toGL(touch.locationInView));
    const Vec2 previous = convertToNodeSpace(director.toGL(touch.previousLocationInView));
    const Vec2 offset = brushOffset(selectedTool);
    const float distance = (previous - current).length();
    if (distance > 0) {
        withFlatScale([&] {
            revealCanvas->begin();
            for (int k = 0; static_cast<float>(k) < distance; ++k) {
                brushSprite->setPosition(
                    current + (previous - current) * (static_cast<float>(k) / distance) + offset);
                revealCanvas->draw(brushSprite);
            }
            revealCanvas->end();
        });
    }
    const Vec2 brush = brushSprite->position();
    const int code = selectedTool;
    for (size_t k = 0; k < kMarkerCount; ++k) {
        stage::Sprite* marker = markers[k];
        if (!withinSquare(marker->position(), brush, kMarkerReach))
            continue;
        if (marker->scaleX() != 0)
            ++progressCount;
        marker->setScale(0);
        if (progressCount >= kMarkerCount && selectedTool == code)
            completeMask();
    }
}

void Spa_View::completeMask() {
    completeJob();
    // Markers the same move passes afterwards count towards the next round.
    resetMarkers();
    (selectedTool == 1 ? dirtSprite : injurySprite)->setScale(0);
    progressCount = 0;
    revealCanvas->clear(0, 0, 0, 0);
    if (usedTool)
        usedTool->runAction(stage::removeSelf());
    usedTool = nullptr;
    (selectedTool == 1 ? useItem1 : useItem2)->setScale(1);
    selectedTool = 0;
    stopToolSound();
}

stage::Sprite* Spa_View::showerMask(int code) const {
    return code == 3 ? mask1Sprite : mask2Sprite;
}

void Spa_View::moveProbe(Vec2 offset) {
    if (probeSprite)
        probeSprite->setPosition(touchPoint + offset);
}

void Spa_View::showerMove() {
    playToolSound("shower.mp3", 4.6f);
    moveProbe(kShowerProbeOffset);
    stage::Sprite* mask = showerMask(selectedTool);
    if (!probeSprite || !mask->isVisible() ||
        !probeSprite->boundingBox().intersects(mask->boundingBox()))
        return;
    mask->setOpacity(static_cast<uint8_t>(mask->opacity() - 1));
    if (mask->opacity() > 5)
        return;
    completeJob();
    resetMarkers();
    maskCaptured = false;
    mask->setVisible(false);
    mask->setOpacity(255);
    putBackAfterJob(item(selectedTool));
}

void Spa_View::update(float) {
    for (int code : {3, 6})
        if (selectedTool == code)
            showerFrame(code);
}

void Spa_View::showerFrame(int code) {
    moveProbe(kShowerProbeOffset);
    stage::Sprite* mask = showerMask(code);
    if (!probeSprite || !mask->isVisible() ||
        !probeSprite->boundingBox().intersects(mask->boundingBox()))
        return;
    mask->setOpacity(static_cast<uint8_t>(std::max(0, mask->opacity() - 5)));
    for (int k = 0; k < kDropCount; ++k) {
        stage::Sprite* drop = drops[static_cast<size_t>(k)];
        drop->setOpacity(static_cast<uint8_t>(std::min(255, drop->opacity() + 5)));
    }
    if (mask->opacity() > 20)
        return;
    // A mask washed off while the shower rests counts as much as one washed by moving it.
    completeJob();
    for (int k = 0; k < kDropCount; ++k)
        drops[static_cast<size_t>(k)]->setOpacity(255);
    resetMarkers();
    maskCaptured = false;
    mask->setVisible(false);
    mask->setOpacity(255);
    item(code)->setScale(1);
    removeToolFromScene();
    selectedTool = 0;
}

void Spa_View::towelMove() {
    moveProbe(kTowelProbeOffset);
    if (!probeSprite)
        return;
    const stage::Rect towel = probeSprite->boundingBox();
    const int code = selectedTool;
    for (int k = 0; k < kDropCount; ++k) {
        stage::Sprite* drop = drops[static_cast<size_t>(k)];
        if (!towel.intersects(drop->boundingBox()) || drop->opacity() == 0)
            continue;
        drop->setOpacity(0);
        const auto dry = std::count_if(drops.begin(), drops.begin() + kDropCount,
                                       [](stage::Sprite* d) { return d->opacity() == 0; });
        if (dry == kDropCount && selectedTool == code) {
            completeJob();
            putBackAfterJob(item(code));
        }
    }
}

} // namespace shaadi
