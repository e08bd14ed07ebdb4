#include "scenes/haldi/Haldi_View.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "app/mechanics/LeavingButton.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/menus/LevelScreen.h"

namespace shaadi {

using stage::Vec2;

namespace {

using Row = NodeRow<Haldi_View>;

// The table, the shelf and the mixing bowl, then the three tools on the
// shelf, then the picture in hand over all of them.
const Row kLayout[] = {
    {&Haldi_View::tableSprite, "haldiTable.png", {382, 361}},
    {&Haldi_View::panelSprite, "Lag_panel.png", {385, 106}, Haldi_View::kGroundZ, {1, 2}},
    {&Haldi_View::bowlDown, "Haldi_Bowl_Down.png", {396, 600}},
    {&Haldi_View::roseWater,
     "Haldi_Bowl_RoseWater.png",
     {401, 674},
     Haldi_View::kGroundZ,
     {1, 1},
     0},
    {&Haldi_View::turmeric, "Haldi_Bowl_Turmeric.png", {401, 674}, Haldi_View::kGroundZ, {1, 1}, 0},
    {&Haldi_View::bowlPaste, "Bowl_Haldi.png", {401, 674}, Haldi_View::kGroundZ, {0, 0}},
    {&Haldi_View::bowlUp, "Haldi_Bowl_up.png", {396, 600}},
    {&Haldi_View::bottle, "Haldi_Bottle.png", {128, 251}},
};

const Row kLaterTools[] = {
    {&Haldi_View::haldiBowl,
     "Haldi_Haldi_Bowel.png",
     {375, 193},
     Haldi_View::kGroundZ,
     {1, 1},
     kDimmedOpacity},
    {&Haldi_View::spoon,
     "Haldi_Spoon.png",
     {649, 176},
     Haldi_View::kGroundZ,
     {1, 1},
     kDimmedOpacity},
    {&Haldi_View::usedTool, "Haldi_Use_Spoon.png", kParkedOffScreen},
};

// The small bowl comes home 30 points above where it stands on the shelf.
constexpr Vec2 kToolHomes[3] = {{128, 251}, {375, 223}, {649, 176}};

// How long each step keeps the player's touches out.
constexpr float kStepLocks[3] = {3.5f, 2.5f, 3.0f};

const std::array<std::string, 3> kUsedToolImages = {"Haldi_Use_Bottle.png", "Haldi_Haldi_Bowel.png",
                                                    "Haldi_Use_Spoon.png"};

size_t indexOf(int k) {
    return static_cast<size_t>(k - 1);
}

// Where the drops fall from the bottle's mouth, and when each shows.
constexpr Vec2 kDropsAt{441, 746};
constexpr double kDropDelays[3] = {0, 0.5, 1.0};

const std::vector<std::string> kPouringFrames = {"Haldi_Animiona_1.png", "Haldi_Animiona_2.png",
                                                 "Haldi_Animiona_3.png", "Haldi_Animiona_4.png",
                                                 "Haldi_Animiona_5.png"};

// The spoon's way round the bowl, three times over.
constexpr Vec2 kStirFrom{395, 714};
constexpr Vec2 kStirWay[3] = {{517, 717}, kStirFrom, {461, 732}};
constexpr int kStirRounds = 3;

} // namespace

Vec2 Haldi_View::toolHome(int k) {
    return kToolHomes[indexOf(k)];
}

const std::string& Haldi_View::usedToolImage(int k) {
    return kUsedToolImages[indexOf(k)];
}

stage::Sprite* Haldi_View::toolNode(int k) const {
    const std::array<stage::Sprite*, 3> tools = {bottle, haldiBowl, spoon};
    return tools[indexOf(k)];
}

bool Haldi_View::init() {
    if (!SceneBase::init())
        return false;
    registerListeners();
    setBackTarget(LevelScreen::createScene);
    selectedTool = kNoTool;
    bgSprite = createSprite(this, "Haldi_Bg.png", centre, kGroundZ, 1, 1);
    placeNodes(this, this, kLayout);
    bottleFlower = createSprite(bottle, "Haldi_Bottle_Flower.png", {43, 23}, 0, 1, 1);
    placeNodes(this, this, kLaterTools);
    tool = DraggedTool(usedTool, DraggedTool::HideHome::ByVisibility);
    menuButton = createSprite(this, "menu.png", {84, 966}, kGroundZ, 1, isIphone5 ? 0.8f : 1.0f);
    stepRest = RestCue(this, [this] { return touchGateClosed(); });
    // The tool last made usable is the next one to use.
    guidance::showIdleHints(this, [this] {
        return guidance::Gestures{guidance::glide(spoon, bowlPaste),
                                  guidance::glide(haldiBowl, bowlPaste),
                                  guidance::glide(bottle, bowlPaste)};
    });
    return true;
}

// ---- touches -----------------------------------------------------------------

// The menu button waits a second before the fade; a tool under the finger
// is still picked.
bool Haldi_View::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        pressLeavingButton(*this, menuButton, LevelScreen::createScene, 1.0);
    pickTool();
    return true;
}

// The first usable tool under the finger, unless the picture in hand is
// still busy with the last one. A tool whose turn has not come shakes its
// head (the tools lie apart, so no usable one shares its touch).
bool Haldi_View::pickTool() {
    for (int k = kBottle; k <= kSpoon; ++k) {
        stage::Sprite* node = toolNode(k);
        if (touches(node) && node->isVisible() && node->opacity() != kEnabledOpacity) {
            RestCue::notYet(node);
            continue;
        }
        if (!touchesEnabled(node) || tool.isMoving())
            continue;
        tool.pick(node, touchPoint);
        usedTool->setImage(usedToolImage(k));
        selectedTool = k;
        return true;
    }
    return false;
}

void Haldi_View::onTouchMoved(stage::Touch&) {
    if (selectedTool == kNoTool)
        return;
    tool.follow(touchPoint);
    if (usedTool->boundingBox().intersects(kTargetArea))
        startStep(selectedTool);
}

// A tool let go short of the bowl glides home; it is out of the hand at once,
// so a new touch cannot drag it on its way.
void Haldi_View::onTouchEnded(stage::Touch&) {
    if (selectedTool == kNoTool)
        return;
    tool.putBack(toolHome(selectedTool), kGlideHome);
    selectedTool = kNoTool;
}

// The lock of a step shows on the tool that comes after it.
void Haldi_View::startStep(int k) {
    selectedTool = kNoTool;
    Touch_Method(kStepLocks[indexOf(k)]);
    if (k < kSpoon)
        stepRest.show(toolNode(k + 1)->position() + Vec2{0, 70}, kStepLocks[indexOf(k)]);
    if (k == kBottle)
        bottleStep();
    else if (k == kHaldiBowl)
        haldiBowlStep();
    else
        spoonStep();
}

// ---- the bottle ------------------------------------------------------------------

void Haldi_View::bottleStep() {
    usedTool->runAction(stage::sequence({
        stage::together({stage::rotateTo(0.2, -65), stage::moveTo(0.2, {549, 726})}),
        stage::callFunc([this] { dropsFromTheBottle(); }),
    }));
}

// Three drops, one after the other; then the bottle goes home and the small
// bowl of haldi can be used.
void Haldi_View::dropsFromTheBottle() {
    for (size_t k = 0; k < std::size(kDropDelays); ++k) {
        stage::Sprite* drop = createSprite(this, "Spa Water Drops.png", kDropsAt, kGroundZ, 1, 1);
        std::vector<stage::ActionPtr> fall;
        // The first drop falls at once, the others fade in first.
        if (k > 0) {
            drop->setOpacity(0);
            fall = {stage::delay(kDropDelays[k]), stage::fadeIn(1)};
        }
        fall.push_back(stage::moveBy(0.1, {0, -20}));
        fall.push_back(stage::removeSelf());
        drop->runAction(stage::sequence(std::move(fall)));
    }
    fillInto(roseWater);
    runAction(stage::sequence({stage::delay(2), stage::callFunc([this] {
                                   tool.putBack(toolHome(kBottle), kGlideHome, [this] {
                                       usedTool->setRotation(0);
                                       haldiBowl->setOpacity(kEnabledOpacity);
                                   });
                               })}));
}

// ---- the small bowl of haldi -------------------------------------------------------

void Haldi_View::haldiBowlStep() {
    usedTool->runAction(stage::sequence({
        stage::together({stage::rotateTo(0.2, -45), stage::moveTo(0.2, {554, 864})}),
        stage::callFunc([this] { pourHaldi(); }),
    }));
}

// The haldi pours in five frames; the bowl goes home tilted as it is (the
// spoon is then dragged and stirred at that tilt) and the spoon can be used.
void Haldi_View::pourHaldi() {
    stage::Sprite* pouring = createSprite(this, kPouringFrames[0], {464, 788}, kGroundZ, 1, 1);
    fillInto(turmeric);
    pouring->runAction(stage::sequence({
        stage::animate(kPouringFrames, 0.2),
        stage::callFunc([this] {
            tool.putBack(toolHome(kHaldiBowl), kGlideHome,
                         [this] { spoon->setOpacity(kEnabledOpacity); });
        }),
        stage::removeSelf(),
    }));
}

// ---- the spoon --------------------------------------------------------------------

// The spoon dips into the bowl, behind its front, and stirs while the paste grows.
void Haldi_View::spoonStep() {
    usedTool->setPosition(kStirFrom);
    bowlPaste->runAction(stage::scaleTo(1, 1.0f));
    std::vector<stage::ActionPtr> round;
    for (Vec2 to : kStirWay)
        round.push_back(stage::moveTo(1, to));
    usedTool->runAction(stage::sequence({
        stage::moveBy(0.2, {0, 50}),
        stage::callFunc([this] { bowlUp->setLocalZOrder(kBowlFrontOverSpoonZ); }),
        stage::repeat(stage::sequence(std::move(round)), kStirRounds),
        stage::callFunc([this] { stirringDone(); }),
    }));
}

// The paste is ready: nothing interrupts the spoon's way home and the
// hand-over to the groom.
void Haldi_View::stirringDone() {
    Touch_Method(kHandOverGate);
    usedTool->runAction(stage::sequence({
        stage::moveBy(0.5, {0, 100}),
        stage::callFunc([this] {
            usedTool->setLocalZOrder(kSpoonLeavingZ);
            tool.putBack(toolHome(kSpoon), kGlideHome, [this] { pasteMoment(); });
        }),
    }));
}

// The paste, ready, shines a moment in the bowl before the groom gets it.
void Haldi_View::pasteMoment() {
    roseWater->setOpacity(0);
    turmeric->setOpacity(0);
    setParticle(this, bowlPaste->position(), false);
    bowlPaste->runAction(
        stage::sequence({stage::scaleTo(0.25, 1.08f), stage::scaleTo(0.25, 1.0f)}));
    leaveTo(Boy_haldi::createScene, 1.0, kPasteMoment);
}

void Haldi_View::fillInto(stage::Sprite* contents) {
    contents->runAction(stage::fadeIn(kContentsFadeIn));
}

} // namespace shaadi
