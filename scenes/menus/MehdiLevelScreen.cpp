/*
 * Turns one tap into a choice between two versions of the same scene. The base init runs first,
 * then the character, the menu button and the level buttons go on top. A tap on a level button
 * records hand or foot in the global choise_mhedi_View, and the inherited choose leaves for
 * Lag_Mhedi.
 */
#include "scenes/menus/MehdiLevelScreen.h"

#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "scenes/mehndi/Lag_Mhedi.h"

namespace shaadi {

namespace {

using M = MehdiLevelScreen;

const NodeRow<M> kCharacter[] = {
    {&M::characterSprite, "mahendi-lvl-scrn_char.png", {321, 508}, M::kBackgroundZ},
};
// The hand's level above the foot's.
const NodeRow<M> kLevelButtons[] = {
    {&M::level1Button, "Mahendi_Level_1.png", {563, 734}, M::kButtonZ},
    {&M::level2Button, "Mahendi_Level_2.png", {563, 319}, M::kButtonZ},
};

} // namespace

bool MehdiLevelScreen::init() {
    if (!SubLevelScreen::init())
        return false;
    // Shares z-order 0 with the background and the level buttons, so it goes in after the one and
    // before the others.
    placeNodes(this, this, kCharacter);
    addMenuButton();
    create_playarea();
    squeezeForTallScreen();
    return true;
}

void MehdiLevelScreen::create_playarea() {
    placeNodes(this, this, kLevelButtons);
    // Each button keeps its own pause between pulses, drawn once.
    pulse(level1Button);
    pulse(level2Button);
    guidance::guideChoices(
        this, {{level1Button, guidance::kMehndiHand}, {level2Button, guidance::kMehndiFoot}});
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
    // Set before choose, which starts the leave; the other way round, the scene could be built
    // with the previous choice.
    choise_mhedi_View = hand;
    choose(button, Lag_Mhedi::createScene);
}

} // namespace shaadi
