#include "app/guidance/Finish.h"

#include "actions/Actions.h"
#include "app/guidance/Placement.h"
#include "runtime/Director.h"
#include "scene/Sprite.h"

#include <cmath>
#include <numbers>
#include <string>

namespace shaadi::guidance {

using stage::Vec2;

namespace {

PhotoTaker gPhotoTaker;

// Over the screen and its celebrations, under an idle hint's hand.
constexpr int kFinishZ = 4000;
// The banner stands across the middle of the screen at its activity's
// height; the camera button just under its right end, or just over it where
// the banner stands too low to leave the button room under it.
constexpr float kBannerX = 384;
constexpr Vec2 kCameraOffset{226, -105};
constexpr float kCameraLowest = 56;

// The burst: petals of three kinds flying out from the banner on fixed
// ways, so that a finish draws nothing from the game's random source.
constexpr int kPetalCount = 36;
// Matches the numbered pictures Finish_Petal_1 to Finish_Petal_3; a higher count needs more
// pictures.
constexpr int kPetalKinds = 3;
constexpr double kFlightSeconds = 1.1;
constexpr double kPetalFadeSeconds = 0.5;

Vec2 inScreen(stage::Node* screen, Vec2 world) {
    return screen->convertToNodeSpace(world);
}

stage::SpritePtr addOver(stage::Node* screen, const std::string& image, const char* name, Vec2 at,
                         Vec2 scale) {
    auto sprite = stage::Sprite::create(image);
    sprite->setName(name);
    sprite->setPosition(at);
    sprite->setScale(scale.x, scale.y);
    screen->addChild(sprite, kFinishZ);
    return sprite;
}

Vec2 bannerAt(const Activity& activity) {
    return {kBannerX, activity.bannerHeight};
}

Vec2 cameraAt(const Activity& activity) {
    const Vec2 under = bannerAt(activity) + kCameraOffset;
    if (under.y >= kCameraLowest)
        return under;
    return bannerAt(activity) + Vec2{kCameraOffset.x, -kCameraOffset.y};
}

void showBanner(stage::Node* screen, const Activity& activity, Vec2 scale) {
    // A repeated finish replaces a banner still showing, so two never overlap.
    if (stage::Node* last = screen->childByName(kBannerName))
        last->removeFromParent();
    auto banner =
        addOver(screen, activity.banner, kBannerName, inScreen(screen, bannerAt(activity)), {0, 0});
    constexpr double kGrow = 0.35, kFade = 0.3;
    // Grows from scale 0 for 0.35 s, holds for 0.85 s and fades for 0.3 s, which adds up to
    // kFinishSeconds.
    banner->runAction(stage::sequence({
        stage::easeBackOut(stage::scaleTo(kGrow, scale.x, scale.y)),
        stage::delay(kFinishSeconds - kGrow - kFade),
        stage::fadeOut(kFade),
        stage::removeSelf(),
    }));
}

void burstPetals(stage::Node* screen, Vec2 from, Vec2 scale) {
    for (int k = 0; k < kPetalCount; ++k) {
        // Evenly round, each a little off its place, at three distances.
        const double turn = (k + 0.37 * ((k * 7) % 5 - 2)) / kPetalCount;
        // For k = 2 the nudge is 0.37 * 2, so the petal flies at 27.4 degrees instead of 20.
        const double angle = 2 * std::numbers::pi * turn;
        const float reach = 220.0f + 90.0f * static_cast<float>(k % 3);
        // The move happens in the screen's own space, so each axis is scaled to keep the burst
        // round on a squeezed screen.
        const Vec2 way{static_cast<float>(std::cos(angle)) * reach * scale.x,
                       static_cast<float>(std::sin(angle)) * reach * scale.y};
        // Kind and reach both follow k % 3, so each kind keeps its own distance: 220, 310 or 400.
        auto petal = addOver(screen, "Finish_Petal_" + std::to_string(k % kPetalKinds + 1) + ".png",
                             kPetalName, from, scale);
        petal->setRotation(static_cast<float>(k * 47 % 360));
        petal->runAction(stage::sequence({
            stage::together({
                stage::easeBackOut(stage::moveBy(kFlightSeconds, way)),
                stage::rotateBy(kFinishSeconds, k % 2 ? 300.0f : -300.0f),
                stage::sequence({stage::delay(kFinishSeconds - kPetalFadeSeconds),
                                 stage::fadeOut(kPetalFadeSeconds)}),
            }),
            stage::removeSelf(),
        }));
    }
}

// Only where the photo feature has installed its taker.
void offerCamera(stage::Node* screen, Vec2 at, Vec2 scale) {
    if (!gPhotoTaker)
        return;
    if (stage::Node* last = screen->childByName(kCameraName))
        last->removeFromParent();
    auto camera = addOver(screen, "Finish_Camera.png", kCameraName, at, scale);
    auto listener = stage::TouchListener::create();
    listener->swallowTouches = true;
    stage::Sprite* button = camera.get();
    listener->onBegan = [button](stage::Touch& touch) {
        const Vec2 at = button->parent()->convertToNodeSpace(touch.location);
        if (!button->boundingBox().contains(at))
            return false;
        button->stopAllActions();
        button->removeFromParent();
        if (gPhotoTaker)
            gPhotoTaker();
        return true;
    };
    stage::Director::instance().eventDispatcher().addListener(listener, button);
}

} // namespace

void finish(stage::Node* screen, const Activity& activity) {
    recordDone(activity);
    const Vec2 scale = unsqueezedUnder(screen);
    showBanner(screen, activity, scale);
    burstPetals(screen, inScreen(screen, bannerAt(activity)), scale);
    offerCamera(screen, inScreen(screen, cameraAt(activity)), scale);
}

void setPhotoTaker(PhotoTaker taker) {
    gPhotoTaker = std::move(taker);
}

} // namespace shaadi::guidance
