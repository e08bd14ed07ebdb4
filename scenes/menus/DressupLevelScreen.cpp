/*
 * Puts the bride and groom buttons on the screen its base class has set up, and sends a tap on
 * either one through choose() to the matching dress-up scene.
 */
#include "scenes/menus/DressupLevelScreen.h"

#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"

namespace shaadi {

bool DressupLevelScreen::init() {
    if (!SubLevelScreen::init())
        return false;
    addMenuButton();
    create_playarea();
    squeezeForTallScreen();
    return true;
}

void DressupLevelScreen::create_playarea() {
    brideButton = createSprite(this, "LS_Dressup_Thumb_1.png", {217, 682}, kButtonZ, 1, 1);
    groomButton = createSprite(this, "LS_Dressup_Thumb_2.png", {588, 434}, kButtonZ, 1, 1);
    // pulse() starts the button's animation and hands back the wait it uses, kept here for each
    // button.
    brideWait = pulse(brideButton);
    groomWait = pulse(groomButton);
    // Comes after both buttons are created, because the guidance takes the sprites themselves,
    // each paired with its own key.
    guidance::guideChoices(
        this, {{brideButton, guidance::kDressupBride}, {groomButton, guidance::kDressupGroom}});
}

bool DressupLevelScreen::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        tapMenuButton();
    if (touches(brideButton))
        choose(brideButton, Dressup_View::createScene);
    if (touches(groomButton))
        choose(groomButton, Dress_up_boy::createScene);
    return true;
}

} // namespace shaadi
