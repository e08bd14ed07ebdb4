// The eye, skin and brow tools: cucumber slices and their rinse, the
// steamer, the pimple remover, the tweezers and the two glowing tools.

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "scenes/spa/Spa_View.h"

#include <algorithm>
#include <cstddef>

namespace shaadi {

using stage::Vec2;

namespace {

constexpr Vec2 kRinseProbeOffset{-100, -200};
constexpr Vec2 kPimpleProbeOffset{-109, 80};
constexpr Vec2 kTweezersProbeOffset{-80, 60};
constexpr int kRubsToFinish = 100;
constexpr float kSliceReach = 40;
constexpr float kSpotReach = 10;

bool withinSquare(Vec2 point, Vec2 centre, float halfSide) {
    const stage::Rect square(centre.x - halfSide, centre.y - halfSide, 2 * halfSide, 2 * halfSide);
    return square.contains(point);
}

bool eyeIsFree(const stage::Sprite* slice) {
    return slice->scaleX() == 0;
}

} // namespace

void Spa_View::dropSlice() {
    const Vec2 slice = usedTool->position();
    stage::Sprite* eye = nullptr;
    if (withinSquare(cucumberLeft->position(), slice, kSliceReach) && eyeIsFree(cucumberLeft))
        eye = cucumberLeft;
    else if (withinSquare(cucumberRight->position(), slice, kSliceReach) &&
             eyeIsFree(cucumberRight))
        eye = cucumberRight;
    if (!eye)
        return;
    eye->setScale(1);
    checkcucumberset();
    // The slice now lies on the eye; its picture on the tray stays away.
    usedTool->runAction(stage::removeSelf());
    usedTool = nullptr;
    stopToolSound();
}

void Spa_View::checkcucumberset() {
    if (cucumberLeft->scaleX() != 1 || cucumberRight->scaleX() != 1 ||
        stageDone[static_cast<size_t>(selectedTool)])
        return;
    setParticle(this, {384, 520}, false);
    stageDone[7] = true;
    checkViewDone();
}

void Spa_View::rinseMove() {
    moveProbe(kRinseProbeOffset);
    if (!probeSprite)
        return;
    const Vec2 probe = probeSprite->position();
    auto belowLeftOf = [probe](const stage::Sprite* slice) {
        const Vec2 at = slice->position();
        return stage::Rect(at.x - 100, at.y - 100, 100, 100).contains(probe);
    };
    const bool onAnEye = belowLeftOf(cucumberLeft) || belowLeftOf(cucumberRight);
    // Only the left eye's slice lets the rinse work.
    if (!onAnEye || cucumberLeft->scaleX() != 1)
        return;
    for (stage::Sprite* s : {cucumberLeft, cucumberRight, eyeDirtLeft, eyeDirtRight})
        s->setScale(0);
    useItem4->setScale(1);
    useItem3->setScale(1);
    completeJob();
    putBackAfterJob(item(8));
}

void Spa_View::rubMove(Vec2 offset) {
    moveProbe(offset);
    if (!probeSprite || !probeSprite->boundingBox().intersects(mask1Sprite->boundingBox()))
        return;
    if (++progressCount < kRubsToFinish)
        return;
    progressCount = 0;
    completeJob();
    // For the glowing tools this is the tray itself: their pictures stay
    // off the tray until the tool is next picked and released.
    putBackAfterJob(item(selectedTool));
}

int Spa_View::pimplesGoneOrGoing() const {
    return static_cast<int>(
        std::count_if(pimples.begin(), pimples.end(), [](const stage::SpritePtr& p) {
            return p->scaleX() == 0 || p->numberOfRunningActions() > 0;
        }));
}

void Spa_View::pimpleMove() {
    moveProbe(kPimpleProbeOffset);
    if (!probeSprite)
        return;
    const Vec2 probe = probeSprite->position();
    for (const stage::SpritePtr& pimple : pimples) {
        if (selectedTool != 10)
            break;
        if (!withinSquare(probe, pimple->position(), kSpotReach) || pimple->scaleX() != 1 ||
            pimple->numberOfRunningActions() > 0)
            continue;
        pimple->runAction(stage::sequence({
            stage::animate({"Pimple2.png", "Pimple3.png", "Pimple4.png"}, 0.05),
            stage::scaleTo(0.1, 0),
        }));
        ++progressCount;
        // The shared counter may have been reset by another tool meanwhile,
        // so the job is judged by the pimples themselves.
        if (pimplesGoneOrGoing() == static_cast<int>(pimples.size())) {
            progressCount = 0;
            completeJob();
            putBackAfterJob(item(10));
        }
    }
}

void Spa_View::tweezersMove() {
    moveProbe(kTweezersProbeOffset);
    if (!probeSprite)
        return;
    const Vec2 probe = probeSprite->position();
    for (const stage::SpritePtr& hair : browHairs) {
        if (selectedTool != 11 || !usedTool)
            break;
        if (!withinSquare(probe, hair->position(), kSpotReach) || hair->scaleX() != 1 ||
            usedTool->numberOfRunningActions() > 0)
            continue;
        stage::Sprite* tweezers = usedTool;
        // The pinch also paces the plucking: one hair per 0.3 s.
        tweezers->runAction(stage::sequence({
            stage::callFunc([tweezers] { tweezers->setImage("EyebrowToolUse2.png"); }),
            stage::delay(0.1),
            stage::callFunc([tweezers] { tweezers->setImage("EyebrowToolUse1.png"); }),
            stage::delay(0.2),
        }));
        stage::Sprite* falling = createSprite(this, "Spa_EyeBrowLeft_4.png", probe, 20, 1, 1);
        falling->runAction(stage::sequence({stage::moveBy(0.3, {0, -20}), stage::removeSelf()}));
        hair->setScale(0);
        const auto plucked =
            std::count_if(browHairs.begin(), browHairs.end(),
                          [](const stage::SpritePtr& h) { return h->scaleX() == 0; });
        if (plucked == static_cast<std::ptrdiff_t>(browHairs.size())) {
            completeJob();
            putBackAfterJob(item(11));
        }
    }
}

} // namespace shaadi
