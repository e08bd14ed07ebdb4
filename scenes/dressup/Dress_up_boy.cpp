#include "scenes/dressup/Dress_up_boy.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Blink.h"
#include "app/mechanics/ChosenMark.h"
#include "app/mechanics/Layout.h"
#include "app/mechanics/LeavingButton.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/spa/Spa_View.h"

#include <string>

namespace shaadi {

using stage::Vec2;

// What each category dresses: its figure layer, the picture of a worn item
// and the shared value the groom opens with.
struct Dress_up_boy::CategoryRow {
    stage::Sprite* Dress_up_boy::*layer;
    const char* wornPattern;
    const int32_t* opensWith;
};

namespace {

using Row = NodeRow<Dress_up_boy>;
using Z = Dress_up_boy::Z;

const Row kFigure[] = {
    {&Dress_up_boy::face, "Boy_Face.png", {341, 866}},
    {&Dress_up_boy::outfit, "main_Dressup_1.png", {340, 403}},
    {&Dress_up_boy::necklace, "main_Necklace_1.png", {339, 712}},
    {&Dress_up_boy::sehra, "main_sehra_1.png", {346, 937}},
};

constexpr Vec2 kCategorySlots[Dress_up_boy::kCategoryCount] = {{704, 739}, {709, 554}, {703, 368}};

// The back arrow is the down arrow's picture turned a quarter anticlockwise:
// it points right, where the item panel goes.
const Row kItemPanel[] = {
    {&Dress_up_boy::backArrow, "boy_Down.png", {612, 910}, Z::kBackArrowZ},
    {&Dress_up_boy::itemPanelImage, "Boy_dressup_Panel.png", {691, 586}, Z::kPanelZ},
    {&Dress_up_boy::downArrow, "boy_Down.png", {698, 239}, Z::kPanelZ},
    {&Dress_up_boy::upArrow, "boy_Up.png", {700, 895}, Z::kPanelZ, {1, 1}, kDimmedOpacity},
};
constexpr float kBackArrowRotation = -90;

constexpr Vec2 kItemSlots[Dress_up_boy::kPerPage] = {{709, 737}, {717, 563}, {714, 384}};

// Items grow in with a spring that winds up first.
PagedPanel::Entrance scaleIn() {
    return PagedPanel::scaleIn(0.3, 0.3f, true);
}

// The bounce of the arrows and the categories (1.1, 1), and the next
// button's pulse (1, 0.8).
stage::ActionPtr buttonPulse(float grown, float back) {
    return stage::sequence({stage::scaleTo(0.2, grown), stage::scaleTo(0.2, back)});
}

// The idle hint: the next button once it shows; else an item of the category
// shown while nothing of it has gone on, a category not used yet, or the way
// back to the categories.
guidance::Gestures nextOutfit(const Dress_up_boy& groom) {
    auto unused = [&groom](size_t c) { return !groom.used[c]; };
    const size_t shown = static_cast<size_t>(groom.currentCategory);
    guidance::Gestures next{guidance::tap(groom.nextButton)};
    if (unused(shown))
        guidance::append(next, guidance::tapEach(groom.itemThumbs[shown]));
    guidance::append(next, guidance::tapEachWhere(groom.categoryThumbs, unused));
    next.push_back(guidance::tap(groom.backArrow));
    return next;
}

} // namespace

const Dress_up_boy::CategoryRow& Dress_up_boy::rowOf(int category) {
    // Nothing ever writes the values he opens with, so each visit starts him in
    // item 1 of every category.
    static const CategoryRow kCategories[kCategoryCount] = {
        {&Dress_up_boy::outfit, "main_Dressup_%d.png", &Dressup_boy},
        {&Dress_up_boy::necklace, "main_Necklace_%d.png", &Neckless_boy},
        {&Dress_up_boy::sehra, "main_sehra_%d.png", &Shafa_boy},
    };
    return kCategories[category];
}

stage::Sprite* Dress_up_boy::layerOf(int category) const {
    return this->*rowOf(category).layer;
}

bool Dress_up_boy::init() {
    if (!SceneBase::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListeners();
    setBackTarget(LevelScreen::createScene);

    bgSprite = createSprite(this, "Boy_Bg.png", centre, kSceneZ, 1, 1);
    buildFigure();
    buildCategoryPanel();
    buildItemPanel();
    blinkSprite = createSprite(this, "Boy_dressup_Eb.png", {349, 854}, kSceneZ, 1, 1);
    blinkSprite->setVisible(false);
    menuButton = createSprite(this, "menu.png", {84, 966}, kSceneZ, 1, isIphone5 ? 0.8f : 1);
    // Invisible and untouchable until it starts to pulse.
    nextButton = createSprite(this, "Setting_Btn_next.png", {560, 966}, kNextButtonZ, 0, 1);
    lockCue = RestCue(this, [this] { return touchGateClosed(); });

    startBlink();
    scheduleUpdate();
    guidance::showIdleHints(this, [this] { return nextOutfit(*this); });
    keepsakes::addKeepButton(this, [this] { return keepsakes::groomLook(*this); });
    return true;
}

void Dress_up_boy::buildFigure() {
    figureLayer = dressup::addLayer(this, kSceneZ);
    placeNodes(this, figureLayer, kFigure);
    for (int c = 0; c < kCategoryCount; ++c)
        layerOf(c)->setImage(numberedName(rowOf(c).wornPattern, *rowOf(c).opensWith + 1));
}

void Dress_up_boy::buildCategoryPanel() {
    categoryPanelLayer = dressup::addLayer(this, kSceneZ);
    categoryPanelImage =
        createSprite(categoryPanelLayer, "Boy_dressup_Panel.png", {681, 568}, kPanelZ, 1, 0.9f);
    for (int c = 0; c < kCategoryCount; ++c)
        categoryThumbs[static_cast<size_t>(c)] =
            createSprite(categoryPanelLayer, numberedName("main_thmb_%d.png", c + 1),
                         kCategorySlots[c], kPanelZ, 1, 1);
    slideIn(categoryPanelLayer);
}

void Dress_up_boy::buildItemPanel() {
    itemPanelLayer = dressup::addLayer(this, kSceneZ);
    park(itemPanelLayer);
    placeNodes(this, itemPanelLayer, kItemPanel);
    backArrow->setRotation(kBackArrowRotation);
    dressup::buildThumbnails(itemPanelLayer, str, kItemSlots, kPanelZ, itemThumbs);
    itemPanel = dressup::openItemPanel(
        itemThumbs, kItemCount, {upArrow, downArrow, kDimmedOpacity, kDimmedOpacity}, scaleIn());
    // What he wears shows on each category's panel from the start.
    for (int c = 0; c < kCategoryCount; ++c)
        markChosen(itemThumbs[static_cast<size_t>(c)][static_cast<size_t>(*rowOf(c).opensWith)]);
}

// The pause is drawn once per visit; the overlay closes his eyes for 0.2 s.
void Dress_up_boy::startBlink() {
    blinkDelay_ = startGroomBlink(this, blinkSprite, kBlinkSeconds);
}

void Dress_up_boy::slideIn(stage::Node* panelLayer) {
    park(panelLayer);
    panelLayer->runAction(stage::easeBackIn(stage::moveTo(kSlideSeconds, {0, 0})));
}

void Dress_up_boy::park(stage::Node* panelLayer) {
    panelLayer->stopAllActions();
    panelLayer->setPosition(kOffScreen);
}

void Dress_up_boy::update(float) {
    for (bool u : used)
        if (!u)
            return;
    nextButton->runAction(stage::repeatForever(buttonPulse(1.0f, 0.8f)));
    unscheduleUpdate();
    guidance::finish(this, guidance::kDressupGroom);
}

// ---- touches ---------------------------------------------------------------------

bool Dress_up_boy::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        pressLeavingButton(*this, menuButton, DressupLevelScreen::createScene, kMenuLeaveDelay,
                           kLeaveGate);
    // The next button stands over the item panel's back arrow, drawn above
    // it: where both are under the finger, the touch is the next button's.
    if (touches(nextButton)) {
        pressLeavingButton(*this, nextButton, Spa_View::createScene, kNextLeaveDelay, kLeaveGate,
                           kSpaFadeSeconds);
        return true;
    }
    if (!tapArrow(downArrow, +1))
        tapArrow(upArrow, -1);
    chooseCategory();
    tapBackArrow();
    tapItem();
    return true;
}

// The paging arrows answer where they stand when the item panel is on
// screen, whether it is there or not: their boxes are compared with the
// touch in the scene's own space, not in their panel's. So, while the
// categories show, a touch there still turns the hidden panel's page (and
// locks the screen for a moment); choosing a category then starts it from
// its first page again.
bool Dress_up_boy::tapArrow(stage::Sprite* arrow, int step) {
    if (arrow->opacity() != kEnabledOpacity || !arrow->boundingBox().contains(touchPoint))
        return false;
    arrow->runAction(buttonPulse(1.1f, 1.0f));
    Touch_Method(kTouchLock);
    Next_Prv_work(step);
    return true;
}

void Dress_up_boy::Next_Prv_work(int step) {
    itemPanel.turn(step);
}

bool Dress_up_boy::chooseCategory() {
    for (int c = 0; c < kCategoryCount; ++c) {
        stage::Sprite* thumb = categoryThumbs[static_cast<size_t>(c)];
        if (!touches(thumb))
            continue;
        thumb->runAction(buttonPulse(1.1f, 1.0f));
        Touch_Method(kTouchLock);
        currentCategory = c;
        park(categoryPanelLayer);
        itemPanelLayer->runAction(stage::easeBackIn(stage::moveTo(kSlideSeconds, {0, 0})));
        itemPanel.setPages(dressup::pagesOf(itemThumbs[static_cast<size_t>(c)]), 0);
        return true;
    }
    return false;
}

bool Dress_up_boy::tapBackArrow() {
    if (!touches(backArrow))
        return false;
    Touch_Method(kTouchLock);
    slideIn(categoryPanelLayer);
    park(itemPanelLayer);
    return true;
}

void Dress_up_boy::tapItem() {
    for (int j = 0; j < kItemCount; ++j)
        if (touches(itemThumbs[static_cast<size_t>(currentCategory)][static_cast<size_t>(j)])) {
            change_Texchar(j);
            return;
        }
}

void Dress_up_boy::change_Texchar(int item) {
    used[static_cast<size_t>(currentCategory)] = true;
    stage::Sprite* layer = layerOf(currentCategory);
    layer->setImage(numberedName(rowOf(currentCategory).wornPattern, item + 1));
    const auto& items = itemThumbs[static_cast<size_t>(currentCategory)];
    markChosenAmong(items[static_cast<size_t>(item)], items);
    setParticle(this, layer->position(), false);
}

} // namespace shaadi
