#include "scenes/haldi/Boy_haldi.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Blink.h"
#include "app/mechanics/Layout.h"
#include "app/mechanics/LeavingButton.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/menus/LevelScreen.h"

namespace shaadi {

using stage::Vec2;

namespace {

using Row = NodeRow<Boy_haldi>;

// The clean groom comes before the groom in haldi, which covers him until
// the canvas (made next) covers it with a copy of him.
const Row kGroom[] = {
    {&Boy_haldi::bowlSprite, "Boy_haldi_Bowl.png", {680, 153}},
    {&Boy_haldi::characterSprite, "Boy_haldi_Character1.png", {386, 460}},
    {&Boy_haldi::haldiSprite, "Boy_haldi_Haldi.png", {384, 409}},
};

// (528, 63) is listed twice: two markers stand on it.
constexpr Vec2 kCheckPoints[Boy_haldi::kMarkerCount] = {
    {68, 67},   {63, 122},  {60, 167},  {57, 200},  {66, 269},  {63, 294},  {73, 336},  {96, 382},
    {100, 424}, {109, 466}, {140, 505}, {165, 534}, {143, 547}, {196, 533}, {167, 491}, {179, 469},
    {244, 469}, {283, 462}, {313, 457}, {321, 487}, {375, 521}, {366, 542}, {357, 562}, {313, 571},
    {279, 572}, {256, 561}, {236, 541}, {240, 512}, {272, 477}, {332, 464}, {373, 453}, {399, 456},
    {434, 491}, {456, 512}, {472, 527}, {486, 534}, {499, 541}, {523, 537}, {526, 501}, {529, 476},
    {542, 431}, {553, 399}, {558, 374}, {571, 322}, {581, 286}, {578, 198}, {573, 172}, {563, 141},
    {548, 106}, {529, 71},  {528, 63},  {528, 63},  {591, 308}, {579, 319}, {542, 360}, {528, 398},
    {508, 415}, {298, 722}, {281, 715}, {279, 676}, {284, 675}, {366, 687}, {376, 690}, {383, 704},
    {385, 711}};

// The hand's brush: the flame five times over, clearing its whole square.
constexpr RevealPainter::Brush kHandBrush{
    .scale = 5,
    .stampScale = 5,
    .blend = stage::BlendFunc::of(stage::BlendFactor::Zero, stage::BlendFactor::Zero),
    .canvasZ = Boy_haldi::kGroundZ,
    .markerLift = {},
};

} // namespace

std::span<const Vec2> Boy_haldi::checkPoints() {
    return kCheckPoints;
}

bool Boy_haldi::init() {
    if (!SceneBase::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListeners();
    setBackTarget(LevelScreen::createScene);
    buildGroom();
    buildButtons();
    startBlink();
    guidance::showIdleHints(this, [this] {
        return guidance::Gestures{guidance::tap(nextButton),
                                  guidance::glide(bowlSprite, characterSprite)};
    });
    // Under the next button, which stands in the top right corner.
    keepsakes::addKeepButton(this, [] { return keepsakes::pictureOnly(keepsakes::kHaldi); },
                             {712, 850});
    return true;
}

void Boy_haldi::buildGroom() {
    bgSprite = createSprite(this, "Boy_haldi_Bg.png", centre, kGroundZ, 1, 1);
    placeNodes(this, this, kGroom);
    painter = RevealPainter(this, kHandBrush, kCheckPoints);
    revealCanvas = painter.canvas();
    painter.copy({characterSprite});
    handSprite = createSprite(this, "Boy_haldi_Hand.png", kParkedOffScreen, kHandZ, 1, 1);
    handSprite->setVisible(false);
}

// The buttons keep to the top corners of the window, whatever its shape.
void Boy_haldi::buildButtons() {
    const float top = visibleSize.height - 60;
    menuButton = createSprite(this, "menu.png", {60, top}, kGroundZ, 1, isIphone5 ? 0.8f : 1.0f);
    nextButton =
        createSprite(this, "Setting_Btn_next.png", {visibleSize.width - 60, top}, kGroundZ, 0, 0);
}

// The groom closes his eyes for a moment, again and again at his own pace;
// the layer runs the loop, so it ends when the groom is done.
void Boy_haldi::startBlink() {
    blinkSprite = createSprite(this, "Boy_haldi_Eb.png", {335, 762}, kBlinkZ, 1, 1);
    blinkSprite->setVisible(false);
    blinkDelay_ = static_cast<float>(startGroomBlink(this, blinkSprite, kBlinkSeconds));
}

// ---- touches -------------------------------------------------------------------

// Both buttons wait a second before the fade; the next button can be hit
// only once it has grown from scale 0.
bool Boy_haldi::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        pressLeavingButton(*this, menuButton, LevelScreen::createScene, 1.0);
    if (touches(nextButton))
        pressLeavingButton(*this, nextButton, Dress_up_boy::createScene, 1.0);
    return true;
}

void Boy_haldi::onTouchMoved(stage::Touch& touch) {
    if (!finished)
        rub(touch);
}

void Boy_haldi::onTouchEnded(stage::Touch&) {
    handSprite->setVisible(false);
}

// Any drag paints, along the finger in the layer's space; the markers the
// hand's picture passes over are collected.
void Boy_haldi::rub(stage::Touch& touch) {
    handSprite->setVisible(true);
    handSprite->setPosition(touchPoint);
    painter.stroke(previousLayerPointOf(touch), touchPoint);
    painter.collectAlongStroke(handSprite->boundingBox(), [this] { groomDone(); });
}

// The painter has already brought every marker back.
void Boy_haldi::groomDone() {
    handSprite->setVisible(false);
    finished = true;
    guidance::finish(this, guidance::kHaldi);
    nextButton->runAction(stage::repeatForever(
        stage::sequence({stage::scaleTo(0.2, 1.0f), stage::scaleTo(0.2, 0.8f)})));
    painter.clear();
    stopAllActions();
}

} // namespace shaadi
