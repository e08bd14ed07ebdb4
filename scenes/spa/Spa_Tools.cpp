// The spa's tools described once, and the frame they share: picking a tool
// from the panel, dragging it, finishing its job and putting it back.

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/Particles.h"
#include "app/guidance/Finish.h"
#include "app/mechanics/Layout.h"
#include "scenes/spa/Spa_View.h"
#include "services/Audio.h"
#include "services/Services.h"

namespace shaadi {

using stage::Vec2;

namespace {

constexpr Vec2 kCelebrationPoint{384, 520};

// A particle effect that travels with the picture in hand, placed at a
// fraction of the picture's size plus an offset.
struct ToolEffect {
    const char* file = nullptr;
    Vec2 fraction;
    Vec2 offset;
    int z = 0;
};

// The hidden node whose box or position the job tests: its picture and
// offset from the finger when the tool is picked, and its offset while the
// tool moves.
struct ToolProbe {
    const char* image = nullptr; // none: the tool carries no probe
    Vec2 atPick;
    float scale = 1;
    float rotation = 0;
    Vec2 whileMoving;
};

} // namespace

// One row per tool, in the order of their numbers.
struct Spa_View::ToolRow {
    SpaTool tool;
    // The picture on the panel that the tool leaves while in hand; none:
    // the panel node that was touched.
    stage::Sprite* Spa_View::*tray;
    const char* picture;
    Vec2 anchor;
    ToolEffect effect;
    ToolProbe probe;
    // What every move of the tool does; none: the slices, which only drop.
    void (Spa_View::*job)(stage::Touch&);
    // Whether the tray shows its picture again when the job is done; the
    // glowing tools' pictures wait until the tool is next released.
    bool trayBackAfterJob;
};

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr ToolEffect kShowerSpray{"shower_view1_particle.plist", {0, 1}, {40, -50}, -1};
constexpr ToolEffect kSteam{"steamParticle.plist", kCentre, {0, 50}, 0};
constexpr ToolEffect kGlow{"Z_doorGlow.plist", kCentre, {}, -1};
constexpr ToolProbe kTowelProbe{"fire.png", {0, 50}, 5, 0, {0, 200}};
constexpr ToolProbe kShowerProbe{"dummyShower.png", {-50, 50}, 1, 45, {-100, 200}};
constexpr ToolProbe kRinseProbe{"fire.png", {-50, 50}, 1, 0, {-100, -200}};
constexpr ToolProbe kSteamProbe{"fire.png", {0, 150}, 1, 0, {0, 150}};
constexpr ToolProbe kPimpleProbe{"fire.png", {-120, 0}, 1, 0, {-109, 80}};
constexpr ToolProbe kTweezerProbe{"fire.png", {-140, 20}, 5, 0, {-80, 60}};
constexpr ToolProbe kGlowProbe{"fire.png", {-150, 20}, 1, 0, {0, 50}};

} // namespace

const Spa_View::ToolRow& Spa_View::rowOf(SpaTool tool) {
    // clang-format off
    static const ToolRow kTools[] = {
        // tool                   tray                 picture in hand            anchor        effect        probe          job                     tray back after the job
        {SpaTool::FaceMask,      &Spa_View::useItem1, "Spa_UseItem_1.png",       kCentre,      {},           {},            &Spa_View::paintMask,    true},
        {SpaTool::Towel,         nullptr,             "Used_Towel.png",          {0.5f, 0.1f}, {},           kTowelProbe,   &Spa_View::towelMove,    true},
        {SpaTool::Shower,        nullptr,             "SV_Panel_Shower_Use.png", {0.5f, 0.2f}, kShowerSpray, kShowerProbe,  &Spa_View::showerMove,   true},
        {SpaTool::HerbalMask,    &Spa_View::useItem2, "Spa_UseItem_2.png",       kCentre,      {},           {},            &Spa_View::paintMask,    true},
        {SpaTool::SecondTowel,   nullptr,             "Used_Towel.png",          {0.5f, 0.1f}, {},           kTowelProbe,   &Spa_View::towelMove,    true},
        {SpaTool::SecondShower,  nullptr,             "SV_Panel_Shower_Use.png", {0.5f, 0.2f}, kShowerSpray, kShowerProbe,  &Spa_View::showerMove,   true},
        {SpaTool::Slices,        nullptr,             "Spa_Cucumber.png",        kCentre,      {},           {},            nullptr,                 false},
        {SpaTool::Rinse,         nullptr,             "SV_Panel_Shower_Use.png", kCentre,      kShowerSpray, kRinseProbe,   &Spa_View::rinseMove,    true},
        {SpaTool::Steamer,       nullptr,             "Spa_PanelItem_9.png",     kCentre,      kSteam,       kSteamProbe,   &Spa_View::rubMove,      true},
        {SpaTool::PimpleRemover, nullptr,             "Pimpleremover.png",       kCentre,      {},           kPimpleProbe,  &Spa_View::pimpleMove,   true},
        {SpaTool::Tweezers,      nullptr,             "EyebrowToolUse1.png",     kCentre,      {},           kTweezerProbe, &Spa_View::tweezersMove, true},
        {SpaTool::GlowCream,     &Spa_View::useItem5, "Spa_UseItem_5.png",       kCentre,      kGlow,        kGlowProbe,    &Spa_View::rubMove,      false},
        {SpaTool::GlowSerum,     &Spa_View::useItem6, "Spa_UseItem_6.png",       kCentre,      kGlow,        kGlowProbe,    &Spa_View::rubMove,      false},
    };
    // clang-format on
    return kTools[static_cast<size_t>(toolNumber(tool) - 1)];
}

namespace {

bool isMaskTool(SpaTool tool) {
    return tool == SpaTool::FaceMask || tool == SpaTool::HerbalMask;
}

// The rinse works well below the finger: its picture hangs so that the head
// of the shower, where the spray comes out, stands on that working point
// while the tool moves (the picture follows the finger, kToolLift above it).
// Without it the spray showed high over the eyes it rinsed.
Vec2 anchorPuttingEffectOnWorkingPoint(const ToolEffect& spray, const ToolProbe& probe,
                                       stage::Size size) {
    const Vec2 effect{spray.fraction.x * size.width + spray.offset.x,
                      spray.fraction.y * size.height + spray.offset.y};
    const Vec2 workingPoint = probe.whileMoving - Vec2{0, Spa_View::kToolLift};
    return {(effect.x - workingPoint.x) / size.width, (effect.y - workingPoint.y) / size.height};
}

} // namespace

// ---- picking --------------------------------------------------------------------

bool Spa_View::onTouchesBegan(stage::Touch&) {
    tapMenuButton();
    if (!tapArrow(nextArrow, +1))
        tapArrow(prevArrow, -1);
    pickTool();
    return true;
}

// The panel nodes are asked in this order; the first one touched picks its tool.
bool Spa_View::pickTool() {
    struct Candidate {
        stage::Sprite* node;
        SpaTool tool;
    };
    const Candidate order[] = {
        {item(1), SpaTool::FaceMask},       {item(3), SpaTool::Shower},
        {item(2), SpaTool::Towel},          {item(4), SpaTool::HerbalMask},
        {item(6), SpaTool::SecondShower},   {item(5), SpaTool::SecondTowel},
        {useItem4, SpaTool::Slices},        {useItem3, SpaTool::Slices},
        {item(8), SpaTool::Rinse},          {item(9), SpaTool::Steamer},
        {item(10), SpaTool::PimpleRemover}, {item(11), SpaTool::Tweezers},
        {item(12), SpaTool::GlowCream},     {item(13), SpaTool::GlowSerum},
    };
    for (const Candidate& c : order) {
        if (touches(c.node)) {
            pickTool(c.tool, c.node);
            return true;
        }
    }
    return false;
}

void Spa_View::pickTool(SpaTool code, stage::Sprite* fromNode) {
    const ToolRow& row = rowOf(code);
    selectedTool = code;
    TapSound();
    stage::Sprite* picture = tool.picture();
    picture->setImage(row.picture);
    picture->setAnchorPoint(row.anchor);
    stage::Sprite* tray = row.tray ? this->*row.tray : fromNode;

    if (isMaskTool(code)) {
        // The mask's sponge leaves its tray only when this pick starts a mask.
        const bool startsMask = !maskCaptured;
        if (startsMask) {
            setMask();
            maskCaptured = true;
        }
        tool.pick(tray, touchPoint, startsMask);
        return;
    }
    tool.pick(tray, touchPoint);
    if (code == SpaTool::Rinse)
        picture->setAnchorPoint(
            anchorPuttingEffectOnWorkingPoint(row.effect, row.probe, picture->contentSize()));
    if (row.effect.file) {
        const stage::Size size = picture->contentSize();
        auto effect = makeParticleEffect(row.effect.file);
        picture->addChild(effect, row.effect.z);
        effect->setPosition(row.effect.fraction.x * size.width + row.effect.offset.x,
                            row.effect.fraction.y * size.height + row.effect.offset.y);
        toolParticle = effect.get();
    }
    if (row.probe.image) {
        probeSprite->setImage(row.probe.image);
        probeSprite->setScale(row.probe.scale);
        probeSprite->setRotation(row.probe.rotation);
        probeSprite->setPosition(touchPoint + row.probe.atPick);
        probeOffset_ = row.probe.whileMoving;
    }
}

// ---- working --------------------------------------------------------------------

void Spa_View::onTouchesMoved(stage::Touch& touch) {
    if (!tool.inHand() || selectedTool == SpaTool::None)
        return;
    tool.follow(touchPoint + Vec2{0, kToolLift});
    runJob(touch);
    if (tool.inHand() && selectedTool == SpaTool::Slices)
        dropSlice();
}

void Spa_View::runJob(stage::Touch& touch) {
    const ToolRow& row = rowOf(selectedTool);
    if (row.probe.image)
        moveProbe(probeOffset_);
    if (row.job)
        (this->*row.job)(touch);
}

void Spa_View::moveProbe(Vec2 offset) {
    probeSprite->setPosition(touchPoint + offset);
}

// The wait has a timer of its own, so that nothing else the layer runs can
// keep a tool silent.
void Spa_View::playToolSound(const char* file, float wait) {
    constexpr const char* kWait = "toolSoundWait";
    if (isScheduled(kWait))
        return;
    soundId = stage::services().audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    scheduleOnce([](float) {}, kWait, wait);
}

void Spa_View::stopToolSound() {
    unschedule("toolSoundWait");
    stage::services().audio->stopEffect(soundId);
}

// ---- finishing ------------------------------------------------------------------

// The first completion of each job is celebrated and recorded.
void Spa_View::recordJob() {
    const size_t code = static_cast<size_t>(toolNumber(selectedTool));
    if (stageDone[code])
        return;
    setParticle(this, kCelebrationPoint, false);
    stageDone[code] = true;
    guidance::tick(item(selectedTool));
    checkViewDone();
}

void Spa_View::checkViewDone() {
    stopToolSound();
    for (int code = 1; code <= kToolCount; ++code)
        if (!stageDone[static_cast<size_t>(code)])
            return;
    setParticle(this, touchPoint, true);
    guidance::finish(this, guidance::kSpa);
}

// What travels with the picture in hand goes as the tool leaves the hand.
void Spa_View::dropToolExtras() {
    if (toolParticle)
        toolParticle->removeFromParent();
    toolParticle = nullptr;
    probeSprite->setPosition(kParkedOffScreen);
    tool.picture()->stopAllActions();
}

void Spa_View::leaveHand(bool trayBack) {
    const bool showTray = trayBack && rowOf(selectedTool).trayBackAfterJob;
    dropToolExtras();
    tool.finish(showTray);
    selectedTool = SpaTool::None;
}

void Spa_View::putBackAfterJob(bool trayBack) {
    leaveHand(trayBack);
    stopToolSound();
}

void Spa_View::onTouchesEnded(stage::Touch&) {
    putBackOnRelease();
}

void Spa_View::onTouchesCancelled(stage::Touch&) {
    // A cancelled touch lifts the tool as a release does.
    putBackOnRelease();
}

// On release every tool's tray shows its picture again; the rubbing tools
// start their count afresh.
void Spa_View::putBackOnRelease() {
    if (tool.inHand()) {
        if (selectedTool == SpaTool::Steamer || selectedTool == SpaTool::GlowCream ||
            selectedTool == SpaTool::GlowSerum) {
            progressCount = 0;
            showRubResult(selectedTool);
        }
        dropToolExtras();
        tool.putBackAtOnce();
        selectedTool = SpaTool::None;
    }
    stopToolSound();
}

} // namespace shaadi
