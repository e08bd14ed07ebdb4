/*
 * Places the two choice buttons from a table, starts their pulses and hints, and turns a tap on
 * one into the dress-up scene it stands for. The base screen's init has to succeed first, and the
 * squeeze for tall screens comes last, once the buttons exist.
 */
#include "scenes/menus/DressupLevelScreen.h"

#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"

namespace shaadi {

namespace {

using D = DressupLevelScreen;

const NodeRow<D> kChoices[] = {
    {&D::brideButton, "LS_Dressup_Thumb_1.png", {217, 682}, D::kButtonZ},
    {&D::groomButton, "LS_Dressup_Thumb_2.png", {588, 434}, D::kButtonZ},
};

} // namespace

bool DressupLevelScreen::init() {
    if (!SubLevelScreen::init())
        return false;
    addMenuButton();
    create_playarea();
    squeezeForTallScreen();
    return true;
}

void DressupLevelScreen::create_playarea() {
    placeNodes(this, this, kChoices);
    // pulse both starts the animation and returns the pause it uses, which is kept for each
    // button.
    brideWait = pulse(brideButton);
    groomWait = pulse(groomButton);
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
