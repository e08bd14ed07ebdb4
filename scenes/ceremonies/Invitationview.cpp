#include "scenes/ceremonies/Invitationview.h"

#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/ChosenMark.h"
#include "app/mechanics/Layout.h"
#include "scenes/keepsakes/Looks.h"

#include <string>

namespace shaadi {

using stage::Vec2;

namespace {

using Row = NodeRow<Invitationview>;
using I = Invitationview;

// The frame lies under the card, the sticker and the text over it.
const Row kCard[] = {
    {&I::frameSprite, "IV_frameUse_1.png", {384, 549}},
    {&I::cardSprite, "IV_CardUse_1.png", {384, 557}},
    {&I::stickerSprite, "IV_StickerUse_1.png", {384, 716}},
    {&I::textSprite, "IV_TextUse_1.png", {400, 345}},
};

// Tool t: its button's place and the image pattern of its picture (the
// design number and ".png" follow).
struct ToolRow {
    stage::Sprite* I::*picture;
    const char* pattern;
    Vec2 button;
};

const ToolRow kTools[I::kToolCount] = {
    {&I::frameSprite, "IV_frameUse_", {120, 181}},
    {&I::cardSprite, "IV_CardUse_", {300, 181}},
    {&I::stickerSprite, "IV_StickerUse_", {480, 181}},
    {&I::textSprite, "IV_TextUse_", {660, 181}},
};

const ToolRow& rowOf(int tool) {
    return kTools[tool - 1];
}

} // namespace

bool Invitationview::init() {
    if (!CeremonyScreen::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    bgSprite = createSprite(this, "IV_Bg.png", centre, kCardZ, 1, 1);
    create_Invitationview();
    menuButton = createSprite(this, "menu.png", {60, menuButtonY()}, kMenuZ, 1, 1);
    registerListenersBackToLevelSelect();
    if (isIphone5)
        menuButton->setScaleY(0.8f);
    keepsakes::addKeepButton(this, [this] { return keepsakes::invitationLook(*this); });
    return true;
}

void Invitationview::create_Invitationview() {
    placeNodes(this, this, kCard);
    for (int tool = 1; tool <= kToolCount; ++tool)
        toolButtons[static_cast<size_t>(tool - 1)] = createSprite(
            this, "IV_maintool_" + std::to_string(tool) + ".png", rowOf(tool).button, kCardZ, 1, 1);
    toolDesign.fill(1);
    tried = guidance::Checklist(toolButtons);
    guidance::showIdleHints(this, [this] { return guidance::tapEach(tried.untried()); });
}

stage::Sprite* Invitationview::pictureOf(int tool) const {
    return this->*rowOf(tool).picture;
}

bool Invitationview::onTouchBegan(stage::Touch&) {
    tapMenuButton();
    for (int tool = 1; tool <= kToolCount; ++tool) {
        stage::Sprite* toolButton = toolButtons[static_cast<size_t>(tool - 1)];
        if (!touches(toolButton) || isBusy(toolButton))
            continue;
        Touch_Method(kToolLock);
        TapSound();
        currentTool = tool;
        markChosenAmong(toolButton, toolButtons);
        TapEffect(toolButton);
        int32_t& design = toolDesign[static_cast<size_t>(tool - 1)];
        design = design % kDesignCount + 1;
        SetObject();
    }
    return true;
}

void Invitationview::SetObject() {
    pictureOf(currentTool)
        ->setImage(rowOf(currentTool).pattern + std::to_string(designOf(currentTool)) + ".png");
    choiceBurst(kBurstAt);
    if (tried.check(toolButtons[static_cast<size_t>(currentTool - 1)]))
        guidance::finish(this, guidance::kInvitation);
}

} // namespace shaadi
