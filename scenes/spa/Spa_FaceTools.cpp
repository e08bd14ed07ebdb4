// The eye, skin and brow tools: cucumber slices and their rinse, the
// steamer, the pimple remover, the tweezers and the two glowing tools.

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/mechanics/RevealPainter.h"
#include "scenes/spa/Spa_View.h"

#include <algorithm>
#include <cstddef>

namespace shaadi {

using stage::Vec2;

namespace {

constexpr int kRubsToFinish = 100;
constexpr float kSliceReach = 40;
constexpr float kSpotReach = 10;

bool within(Vec2 point, Vec2 centre, float reach) {
    return RevealPainter::squareAround(centre, reach).contains(point);
}

bool eyeIsFree(const stage::Sprite* slice) {
    return slice->scaleX() == 0;
}

} // namespace

void Spa_View::dropSlice() {
    const Vec2 slice = tool.picture()->position();
    stage::Sprite* eye = nullptr;
    if (within(cucumberLeft->position(), slice, kSliceReach) && eyeIsFree(cucumberLeft))
        eye = cucumberLeft;
    else if (within(cucumberRight->position(), slice, kSliceReach) && eyeIsFree(cucumberRight))
        eye = cucumberRight;
    if (!eye)
        return;
    eye->setScale(1);
    checkcucumberset();
    // The slice now lies on the eye; its picture on the tray stays away.
    putBackAfterJob(false);
}

void Spa_View::checkcucumberset() {
    if (cucumberLeft->scaleX() != 1 || cucumberRight->scaleX() != 1)
        return;
    recordJob();
}

void Spa_View::rinseMove(stage::Touch&) {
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
    recordJob();
    putBackAfterJob();
}

// The steamer and the glowing tools work by rubbing over the face; the
// face shows the rubs as they come.
void Spa_View::rubMove(stage::Touch&) {
    if (!probeSprite->boundingBox().intersects(mask1Sprite->boundingBox()))
        return;
    if (++progressCount < kRubsToFinish) {
        showRubbing(selectedTool);
        return;
    }
    progressCount = 0;
    const SpaTool rubbed = selectedTool;
    recordJob();
    putBackAfterJob();
    showRubResult(rubbed);
}

stage::Sprite* Spa_View::faceResultOf(SpaTool t) const {
    switch (t) {
    case SpaTool::Steamer:
        return steamedFace;
    case SpaTool::GlowCream:
        return creamGlow;
    case SpaTool::GlowSerum:
        return serumSparkle;
    default:
        return nullptr;
    }
}

// Up to most of the way while rubbing: the whole result comes with the job.
void Spa_View::showRubbing(SpaTool t) {
    stage::Sprite* result = faceResultOf(t);
    if (!result || isDone(t))
        return;
    constexpr int kWhileRubbing = 190;
    const int shown = kWhileRubbing * progressCount / kRubsToFinish;
    result->setOpacity(static_cast<uint8_t>(std::max<int>(result->opacity(), shown)));
}

// A finished rub stays on the face; a rub let go early fades away with its count.
void Spa_View::showRubResult(SpaTool t) {
    stage::Sprite* result = faceResultOf(t);
    if (!result)
        return;
    result->stopAllActions();
    result->runAction(stage::fadeTo(0.3, isDone(t) ? 255 : 0));
}

int Spa_View::pimplesGoneOrGoing() const {
    return static_cast<int>(
        std::count_if(std::begin(pimples), std::end(pimples), [](const stage::SpritePtr& p) {
            return p->scaleX() == 0 || isBusy(p.get());
        }));
}

void Spa_View::pimpleMove(stage::Touch&) {
    const Vec2 probe = probeSprite->position();
    for (const stage::SpritePtr& pimple : pimples) {
        if (selectedTool != SpaTool::PimpleRemover)
            break;
        if (!within(probe, pimple->position(), kSpotReach) || pimple->scaleX() != 1 ||
            isBusy(pimple.get()))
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
            recordJob();
            putBackAfterJob();
        }
    }
}

void Spa_View::tweezersMove(stage::Touch&) {
    const Vec2 probe = probeSprite->position();
    stage::Sprite* tweezers = tool.picture();
    for (const stage::SpritePtr& hair : browHairs) {
        if (selectedTool != SpaTool::Tweezers)
            break;
        if (!within(probe, hair->position(), kSpotReach) || hair->scaleX() != 1 || isBusy(tweezers))
            continue;
        // The pinch also paces the plucking: one hair per 0.3 s.
        tweezers->runAction(stage::sequence({
            stage::callFunc([tweezers] { tweezers->setImage("EyebrowToolUse2.png"); }),
            stage::delay(0.1),
            stage::callFunc([tweezers] { tweezers->setImage("EyebrowToolUse1.png"); }),
            stage::delay(0.2),
        }));
        stage::Sprite* falling =
            createSprite(this, "Spa_EyeBrowLeft_4.png", probe, kPluckedHairZ, 1, 1);
        falling->runAction(stage::sequence({stage::moveBy(0.3, {0, -20}), stage::removeSelf()}));
        hair->setScale(0);
        const auto plucked =
            std::count_if(std::begin(browHairs), std::end(browHairs),
                          [](const stage::SpritePtr& h) { return h->scaleX() == 0; });
        if (plucked == static_cast<std::ptrdiff_t>(browHairs.size())) {
            recordJob();
            putBackAfterJob();
        }
    }
}

} // namespace shaadi
