#include "scenes/dressup/Dressup_View.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "app/mechanics/LeavingButton.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"

#include <span>
#include <string>

namespace shaadi {

using stage::Vec2;

namespace {

using Row = NodeRow<Dressup_View>;
using Z = Dressup_View::Z;

// The figure, bottom to top. Eye white and eyeball come before the face so
// that it draws over them; hair and earrings stand above the rest by z-order.
const Row kFigure[] = {
    {&Dressup_View::eyeWhite, "Dressup_Eye_White_Part.png", {388, 849}, Z::kFigureZ},
    {&Dressup_View::eyeBall, "Dressup_EyeBall.png", {389, 849}, Z::kFigureZ},
    {&Dressup_View::body, "DressUp_1_Body.png", {410, 382}, Z::kFigureZ},
    {&Dressup_View::face, "Dresup_face.png", {390, 858}, Z::kFigureZ},
    {&Dressup_View::eyeShadow,
     "Dressp_used_Eyeshedow_1.png",
     {390, 852},
     Z::kFigureZ,
     {1, 1},
     255,
     false},
    {&Dressup_View::eyeLash, "Dressp_used_Eyelash_11.png", {389, 852}, Z::kFigureZ},
    {&Dressup_View::lips, "Dressup_Lip.png", {392, 805}, Z::kFigureZ},
    {&Dressup_View::bindi, "Dressp_used_bindi_11.png", {390, 867}, Z::kFigureZ},
    {&Dressup_View::earrings, "Dressp_used_Eyering_11.png", {391, 800}, Z::kEarringsZ},
    {&Dressup_View::hair, "Dressp_used_Hair_1.png", {380, 836}, Z::kHairZ},
    {&Dressup_View::necklace,
     "Dressp_used_Necklace_1.png",
     {396, 763},
     Z::kFigureZ,
     {1, 1},
     255,
     false},
    {&Dressup_View::noseRing, "Dressp_used_Nosering_11.png", {423, 859}, Z::kFigureZ},
    {&Dressup_View::blush, "Dressp_used_Blsh_1.png", {392, 829}, Z::kFigureZ, {1, 1}, 255, false},
};

// The category panel on the right; its first page shows at once, both arrows
// usable.
const Row kCategoryPanel[] = {
    {&Dressup_View::categoryPanelImage, "Boy_dressup_Panel.png", {680, 515}, Z::kPanelZ, {1, 0.8f}},
    {&Dressup_View::categoryDownArrow, "boy_Down.png", {699, 222}, Z::kPanelZ},
    {&Dressup_View::categoryUpArrow, "boy_Up.png", {704, 841}, Z::kPanelZ},
};

// The item panel on the left, the mirror of the other; it opens on its
// first page, whose up arrow is dimmed.
const Row kItemPanel[] = {
    {&Dressup_View::itemPanelImage, "Boy_dressup_Panel.png", {85, 445}, Z::kPanelZ, {-1, 0.8f}},
    {&Dressup_View::itemDownArrow, "boy_Down.png", {72, 135}, Z::kPanelZ},
    {&Dressup_View::itemUpArrow, "boy_Up.png", {76, 750}, Z::kPanelZ, {1, 1}, kDimmedOpacity},
};

constexpr Vec2 kCategorySlots[Dressup_View::kPerPage] = {{701, 701}, {701, 541}, {701, 381}};
constexpr Vec2 kItemSlots[Dressup_View::kPerPage] = {{72, 642}, {72, 472}, {72, 287}};

// Thumbnails grow in with a quick spring.
PagedPanel::Entrance scaleIn() {
    return PagedPanel::scaleIn(0.2, 0.2f, false);
}

// The idle hint, towards a category with nothing on: an item of the category
// shown while it has nothing on, then such a category, then the arrow to the
// categories' other page. Nothing when every category has something on.
guidance::Gestures nextLook(const Dressup_View& bride) {
    auto bare = [](size_t c) { return Dressup_View::choiceOf(static_cast<int>(c)) == -1; };
    const size_t shown = static_cast<size_t>(bride.currentCategory);
    guidance::Gestures next =
        bare(shown) ? guidance::tapEach(bride.itemThumbs[shown]) : guidance::Gestures{};
    const guidance::Gestures categories = guidance::tapEachWhere(bride.categoryThumbs, bare);
    if (categories.empty())
        return next;
    guidance::append(next, categories);
    next.push_back(guidance::tap(bride.categoryDownArrow));
    next.push_back(guidance::tap(bride.categoryUpArrow));
    return next;
}

} // namespace

bool Dressup_View::init() {
    if (!SceneBase::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListeners();
    setBackTarget(LevelScreen::createScene);
    selectedItem.fill(kNothingSelected);

    bgSprite = createSprite(this, "Dressup_work_Bg.png", centre, kSceneZ, 1, 1);
    buildFigure();
    buildCategoryPanel();
    buildItemPanel();
    menuButton = createSprite(this, "menu.png", {84, 966}, kSceneZ, 1, isIphone5 ? 0.8f : 1);
    guidance::showIdleHints(this, [this] { return nextLook(*this); });
    keepsakes::addKeepButton(this, [] { return keepsakes::brideLook(); });
    return true;
}

// Each layer is dressed from the shared choices as soon as it stands, so the
// bride comes back as she was left.
void Dressup_View::buildFigure() {
    figureLayer = dressup::addLayer(this, kSceneZ);
    for (const Row& row : kFigure) {
        placeNodes(this, figureLayer, std::span(&row, 1));
        restoreFromChoice(this->*row.member);
    }
}

void Dressup_View::buildCategoryPanel() {
    categoryPanelLayer = dressup::addLayer(this, kSceneZ);
    placeNodes(this, categoryPanelLayer, kCategoryPanel);
    for (int i = 0; i < kCategoryCount; ++i) {
        const bool firstPage = i < kPerPage;
        categoryThumbs[static_cast<size_t>(i)] = createSprite(
            categoryPanelLayer, "Dressp_Main_thumb_" + std::to_string(i + 1) + ".png",
            kCategorySlots[i % kPerPage], kPanelZ, firstPage ? 1 : 0, firstPage ? 1 : 0);
    }
    categoryPanel =
        PagedPanel({{categoryThumbs[0], categoryThumbs[1], categoryThumbs[2]},
                    {categoryThumbs[3], categoryThumbs[4], categoryThumbs[5]}},
                   {categoryUpArrow, categoryDownArrow, kDimmedOpacity, kDimmedOpacity}, scaleIn());
}

// All sixty thumbnails exist from the start, hidden by scale 0 but for the
// first page of the first category.
void Dressup_View::buildItemPanel() {
    itemPanelLayer = dressup::addLayer(this, kSceneZ);
    placeNodes(this, itemPanelLayer, kItemPanel);
    dressup::buildThumbnails(itemPanelLayer, strThumb, kItemSlots, kPanelZ, itemThumbs);
    itemPanel = dressup::openItemPanel(
        itemThumbs, shownItems(kBindi),
        {itemUpArrow, itemDownArrow, kDimmedOpacity, kLastPageDimmed}, scaleIn());
}

std::vector<PagedPanel::Page> Dressup_View::itemPagesOf(int category) const {
    return dressup::pagesOf(itemThumbs[static_cast<size_t>(category)], shownItems(category));
}

// ---- touches ---------------------------------------------------------------------

// One touch can do several things, in this order: the menu button, a category
// arrow, a category, an item arrow, an item.
bool Dressup_View::onTouchBegan(stage::Touch&) {
    if (touches(menuButton))
        pressLeavingButton(*this, menuButton, DressupLevelScreen::createScene, kMenuLeaveDelay,
                           kMenuGate);
    if (!tapCategoryArrow(categoryDownArrow, 1))
        tapCategoryArrow(categoryUpArrow, 0);
    for (int i = 0; i < kCategoryCount; ++i)
        if (usable(categoryThumbs[static_cast<size_t>(i)]))
            chooseCategory(i);
    if (!tapItemArrow(itemDownArrow, +1))
        tapItemArrow(itemUpArrow, -1);
    for (int j = 0; j < kItemCount; ++j) {
        const stage::Sprite* thumb =
            itemThumbs[static_cast<size_t>(currentCategory)][static_cast<size_t>(j)];
        if (touches(thumb) && !isBusy(thumb))
            tapItem(j);
    }
    return true;
}

// Under the finger, enabled and not bouncing or growing.
bool Dressup_View::usable(const stage::Node* node) const {
    return touchesEnabled(node) && !isBusy(node);
}

// The category panel has two pages; each arrow shows its own, even again.
bool Dressup_View::tapCategoryArrow(stage::Sprite* arrow, int page) {
    if (!usable(arrow))
        return false;
    TapEffect(arrow);
    categoryPanel.show(page);
    return true;
}

// A category always opens on its first page, also when it is the one shown.
void Dressup_View::chooseCategory(int category) {
    TapEffect(categoryThumbs[static_cast<size_t>(category)]);
    currentCategory = category;
    itemPanel.setPages(itemPagesOf(category), 0);
    settleTints();
}

bool Dressup_View::tapItemArrow(stage::Sprite* arrow, int step) {
    if (!usable(arrow))
        return false;
    TapEffect(arrow);
    Next_Prv_work(step);
    return true;
}

void Dressup_View::Next_Prv_work(int step) {
    itemPanel.turn(step);
    settleTints();
}

void Dressup_View::settleTints() {
    const size_t c = static_cast<size_t>(currentCategory);
    for (int j = 0; j < kItemCount; ++j)
        itemThumbs[c][static_cast<size_t>(j)]->setColor(
            j == selectedItem[c] ? kWornTint : stage::Color3B::white());
}

void Dressup_View::tapItem(int item) {
    stage::Sprite* thumb =
        itemThumbs[static_cast<size_t>(currentCategory)][static_cast<size_t>(item)];
    TapEffect(thumb);
    thumb->runAction(stage::tintTo(kTintSeconds, kWornTint));
    Texchar_Change(item);
}

} // namespace shaadi
