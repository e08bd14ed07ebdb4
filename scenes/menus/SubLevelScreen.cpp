/*
 * Common groundwork for the sub-level selects. A derived init calls this one first, then adds its
 * own nodes with addMenuButton and pulse. Taps end in tapMenuButton or choose, and both leave the
 * screen under the same kLeaveGate.
 */
#include "scenes/menus/SubLevelScreen.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/mechanics/LeavingButton.h"
#include "core/Random.h"
#include "scenes/menus/LevelScreen.h"

namespace shaadi {

bool SubLevelScreen::init() {
    if (!SceneBase::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListeners();
    setBackTarget(LevelScreen::createScene);
    bgSprite = createSprite(this, "Dressup_work_Bg.png", centre, kBackgroundZ, 1, 1);
    return true;
}

void SubLevelScreen::addMenuButton() {
    menuButton =
        createSprite(this, "menu.png", {60, 964.0f + static_cast<float>(i5_Height)}, kMenuZ, 1, 1);
}

double SubLevelScreen::pulse(stage::Sprite* button) {
    // A draw of 0.5 gives a pause of 2 s, so with 0.3 s up and 0.1 s down that button repeats
    // every 2.4 s.
    const double wait = 1.0 + 2.0 * stage::random().unit();
    button->runAction(stage::repeatForever(
        stage::sequence({stage::delay(wait), stage::easeBackOut(stage::scaleTo(0.3, 1.1f)),
                         stage::scaleTo(0.1, 1.0f)})));
    return wait;
}

void SubLevelScreen::tapMenuButton() {
    // Needs addMenuButton to have run, as init leaves menuButton alone.
    pressLeavingButton(*this, menuButton, LevelScreen::createScene, 0, kLeaveGate);
}

void SubLevelScreen::choose(stage::Sprite* button, SceneFactory target) {
    // Shuts out further touches first, so a second tap during the fade cannot choose again.
    Touch_Method(kLeaveGate);
    TapSound();
    TapEffect(button);
    setParticle(this, button->position(), false);
    leaveTo(std::move(target));
}

} // namespace shaadi
