/*
 * Offers two pulsing choices and opens the same scene from either. That scene's factory takes no
 * argument, so the choice travels in the shared flag choise_mhedi_View. The base class supplies
 * the background, the menu button, the pulse and the way out.
 */
#include "scenes/menus/MehdiLevelScreen.h"

#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "scenes/mehndi/Lag_Mhedi.h"

#include <string>

namespace shaadi {

bool MehdiLevelScreen::init() {
    if (!SubLevelScreen::init())
        return false;
    characterSprite =
        createSprite(this, "mahendi-lvl-scrn_char.png", {321, 508}, kBackgroundZ, 1, 1);
    addMenuButton();
    create_playarea();
    squeezeForTallScreen();
    return true;
}

void MehdiLevelScreen::create_playarea() {
    level1Button = addLevelButton(1, {563, 734});
    level2Button = addLevelButton(2, {563, 319});
    // Both buttons must exist by now, since the guidance receives their pointers paired with a
    // kind of choice.
    guidance::guideChoices(
        this, {{level1Button, guidance::kMehndiHand}, {level2Button, guidance::kMehndiFoot}});
}

// Each button keeps its own pause between pulses, drawn once.
stage::Sprite* MehdiLevelScreen::addLevelButton(int level, stage::Vec2 at) {
    // The number becomes part of the file name: level 2 loads Mahendi_Level_2.png, so a new level
    // needs a picture named to match.
    stage::Sprite* button =
        createSprite(this, "Mahendi_Level_" + std::to_string(level) + ".png", at, kButtonZ, 1, 1);
    pulse(button);
    return button;
}

bool MehdiLevelScreen::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        tapMenuButton();
    if (touches(level1Button))
        openMehndi(level1Button, true);
    else if (touches(level2Button))
        openMehndi(level2Button, false);
    return true;
}

// The mehndi scene reads the flag as it is built.
void MehdiLevelScreen::openMehndi(stage::Sprite* button, bool hand) {
    choise_mhedi_View = hand;
    choose(button, Lag_Mhedi::createScene);
}

} // namespace shaadi
