#include "scenes/menus/DressupLevelScreen.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "core/Random.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/menus/LevelScreen.h"

namespace shaadi {

namespace {

stage::RefPtr<stage::Scene> levelSelectScene() {
    return LevelScreen::createScene();
}

} // namespace

bool DressupLevelScreen::init() {
    if (!SceneBase::init())
        return false;
    registerListeners();
    setBackTarget(levelSelectScene);

    bgSprite = createSprite(this, "Dressup_work_Bg.png", centre, kBackgroundZ, 1, 1);
    menuButton =
        createSprite(this, "menu.png", {60, 964.0f + static_cast<float>(i5_Height)}, kMenuZ, 1, 1);
    create_playarea();
    squeezeForTallScreen();
    return true;
}

void DressupLevelScreen::create_playarea() {
    brideButton = createSprite(this, "LS_Dressup_Thumb_1.png", {217, 682}, kButtonZ, 1, 1);
    groomButton = createSprite(this, "LS_Dressup_Thumb_2.png", {588, 434}, kButtonZ, 1, 1);
    brideWait = pulse(brideButton);
    groomWait = pulse(groomButton);
    guidance::guideChoices(
        this, {{brideButton, guidance::kDressupBride}, {groomButton, guidance::kDressupGroom}});
}

// Forever: a pause of 1 to 3 s, a springy grow and back.
double DressupLevelScreen::pulse(stage::Sprite* button) {
    const double wait = 1.0 + 2.0 * stage::random().unit();
    button->runAction(stage::repeatForever(
        stage::sequence({stage::delay(wait), stage::easeBackOut(stage::scaleTo(0.3, 1.1f)),
                         stage::scaleTo(0.1, 1.0f)})));
    return wait;
}

// The layout is drawn for the shorter screen; on a tall one the menu button
// stands higher (i5_Height) and the whole layer is squeezed back about the
// centre, the background stretched so that it still fills the screen.
void DressupLevelScreen::squeezeForTallScreen() {
    if (!isIphone5)
        return;
    setScaleY(kTallSqueeze);
    bgSprite->setScaleY(kBackgroundStretch);
}

bool DressupLevelScreen::onTouchBegan(stage::Touch&) {
    if (touches(menuButton)) {
        TapEffect(menuButton);
        TapSound();
        Touch_Method(kLeaveGate);
        leaveTo(levelSelectScene);
    }
    if (touches(brideButton))
        choose(brideButton, Dressup_View::createScene);
    if (touches(groomButton))
        choose(groomButton, Dress_up_boy::createScene);
    return true;
}

void DressupLevelScreen::choose(stage::Sprite* button, SceneFactory target) {
    Touch_Method(kLeaveGate);
    TapSound();
    TapEffect(button);
    setParticle(this, button->position(), false);
    leaveTo(std::move(target));
}

} // namespace shaadi
