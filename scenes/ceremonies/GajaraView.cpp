#include "scenes/ceremonies/GajaraView.h"

#include "actions/Actions.h"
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

using Row = NodeRow<GajaraView>;

// Before the styles: the panel along the bottom and the bride over it.
const Row kUnderStyles[] = {
    {&GajaraView::panelSprite, "gajara_penal.png", {384, 107}, GajaraView::kPanelZ, {1, 1.15f}},
    {&GajaraView::brideSprite, "character_gajra.png", {379, 483}, GajaraView::kBackgroundZ},
};

// After the styles: what she wears (gajra 5 when the screen opens) and the
// arrows. The left arrow starts dimmed on page 1.
const Row kOverStyles[] = {
    {&GajaraView::wornGajra, "gajara_use_5.png", {360, 537}, GajaraView::kStyleZ},
    {&GajaraView::rightArrow, "r-arrow.png", {708, 173}, GajaraView::kArrowZ},
    {&GajaraView::leftArrow, "l-arrow.png", {60, 173}, GajaraView::kArrowZ, {1, 1}, kDimmedOpacity},
};

// Odd styles on the left of the panel, even ones on the right.
constexpr Vec2 kStyleSlots[2] = {{242, 176}, {516, 176}};

std::string styleImage(int style) {
    return "Panle_item_" + std::to_string(style) + ".png";
}

std::string wornImage(int style) {
    return "gajara_use_" + std::to_string(style) + ".png";
}

// A style grows onto the panel with a little overshoot.
stage::ActionPtr styleEntrance() {
    return stage::easeBackOut(stage::scaleTo(0.4, 1.0f));
}

} // namespace

bool GajaraView::init() {
    if (!CeremonyScreen::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListenersBackToLevelSelect();
    bgSprite = createSprite(this, "gajara_bg.png", centre, kBackgroundZ, 1, 1);
    menuButton = createSprite(this, "menu.png", {60, menuButtonY()}, kBackgroundZ, 1, 1);
    create_playarea();
    if (isIphone5)
        menuButton->setScaleY(0.8f);
    keepsakes::addKeepButton(this, [this] { return keepsakes::gajraLook(*this); });
    return true;
}

void GajaraView::create_playarea() {
    placeNodes(this, this, kUnderStyles);
    for (int style = 1; style <= kStyleCount; ++style) {
        const float scale = style <= 2 ? 1.0f : 0.0f;
        styles[static_cast<size_t>(style - 1)] = createSprite(
            this, styleImage(style), kStyleSlots[(style - 1) % 2], kStyleZ, scale, scale);
    }
    placeNodes(this, this, kOverStyles);
    rightArrow->setTag(1);
    if (windowIsWide()) {
        panelSprite->setPosition({512, 107});
        rightArrow->setPosition({964, 173});
    }

    std::vector<PagedPanel::Page> pages;
    for (size_t first = 0; first < styles.size(); first += 2)
        pages.push_back({styles[first], styles[first + 1]});
    panel = PagedPanel(std::move(pages), {leftArrow, rightArrow}, styleEntrance);
    tried = guidance::Checklist(styles);
    markChosen(styles[kFirstWorn - 1]);
    guidance::showIdleHints(this, [this] { return guidance::onPanel(panel, tried.untried()); });
}

bool GajaraView::onTouchBegan(stage::Touch&) {
    if (!tapMenuButton() && !tapArrow(rightArrow, +1))
        tapArrow(leftArrow, -1);
    for (int style = 1; style <= kStyleCount; ++style) {
        stage::Sprite* thumb = styles[static_cast<size_t>(style - 1)];
        if (!touches(thumb))
            continue;
        TapEffect(thumb);
        TapSound();
        Touch_Method(kLock);
        wear(style);
    }
    return true;
}

// The page is the right arrow's tag; the panel shows it and dims the arrow
// at either end.
bool GajaraView::tapArrow(stage::Sprite* arrow, int step) {
    if (!touchesEnabled(arrow))
        return false;
    TapSound();
    TapEffect(arrow);
    Touch_Method(kLock);
    rightArrow->setTag(page() + step);
    panel.show(page() - 1);
    return true;
}

void GajaraView::wear(int style) {
    setParticle(this, wornGajra->position(), false);
    wornGajra->setImage(wornImage(style));
    markChosenAmong(styles[static_cast<size_t>(style - 1)], styles);
    if (tried.check(styles[static_cast<size_t>(style - 1)]))
        guidance::finish(this, guidance::kGajra);
}

} // namespace shaadi
