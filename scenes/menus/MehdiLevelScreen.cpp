#include "scenes/menus/MehdiLevelScreen.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/LeavingButton.h"
#include "core/Random.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/LevelScreen.h"

#include <string>

namespace shaadi {

bool MehdiLevelScreen::init() {
    if (!SceneBase::init())
        return false;
    registerListeners();
    setBackTarget(LevelScreen::createScene);

    bgSprite = createSprite(this, "Dressup_work_Bg.png", centre, 0, 1, 1);
    characterSprite = createSprite(this, "mahendi-lvl-scrn_char.png", {321, 508}, 0, 1, 1);
    menuButton =
        createSprite(this, "menu.png", {60, 964.0f + static_cast<float>(i5_Height)}, 100, 1, 1);
    create_playarea();
    squeezeForTallScreen();
    return true;
}

void MehdiLevelScreen::create_playarea() {
    level1Button = addLevelButton(1, {563, 734});
    level2Button = addLevelButton(2, {563, 319});
    guidance::guideChoices(
        this, {{level1Button, guidance::kMehndiHand}, {level2Button, guidance::kMehndiFoot}});
}

// Each button keeps its own pause between pulses, drawn once.
stage::Sprite* MehdiLevelScreen::addLevelButton(int level, stage::Vec2 at) {
    stage::Sprite* button =
        createSprite(this, "Mahendi_Level_" + std::to_string(level) + ".png", at, 0, 1, 1);
    const double wait = 1.0 + 2.0 * stage::random().unit();
    button->runAction(stage::repeatForever(
        stage::sequence({stage::delay(wait), stage::easeBackOut(stage::scaleTo(0.3, 1.1f)),
                         stage::scaleTo(0.1, 1.0f)})));
    return button;
}

// The background fills the tall screen; the rest keeps its proportions in
// 80 % of the height.
void MehdiLevelScreen::squeezeForTallScreen() {
    if (!isIphone5)
        return;
    setScaleY(0.8f);
    bgSprite->setScaleY(1.25f);
}

bool MehdiLevelScreen::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        pressLeavingButton(*this, menuButton, LevelScreen::createScene, 0, kLeaveGate);
    if (touches(level1Button))
        openMehndi(level1Button, true);
    else if (touches(level2Button))
        openMehndi(level2Button, false);
    return true;
}

void MehdiLevelScreen::openMehndi(stage::Sprite* button, bool hand) {
    Touch_Method(kLeaveGate);
    TapSound();
    TapEffect(button);
    setParticle(this, button->position(), false);
    choise_mhedi_View = hand;
    leaveTo(Lag_Mhedi::createScene);
}

} // namespace shaadi
