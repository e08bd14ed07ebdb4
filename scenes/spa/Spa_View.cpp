#include "scenes/spa/Spa_View.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "core/Random.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/menus/LevelScreen.h"
#include "services/Audio.h"
#include "services/Services.h"

#include <string>

namespace shaadi {

using stage::Vec2;

namespace {

// The level select, where the spa always returns.
stage::RefPtr<stage::Scene> levelSelectScene() {
    return LevelScreen::createScene();
}

using Row = NodeRow<Spa_View>;

// The face, in the order it is built. The masks come after the dirt and the
// injury at the same z-order, so that a mask being painted on covers them
// instead of showing specks of dirt over the paint.
const Row kFace[] = {
    {&Spa_View::characterSprite, "Spa_Character_1.png", {397, 482}, Spa_View::kFaceZ},
    {&Spa_View::steamedFace, "Spa_Face_Steamed.png", {405, 606}, Spa_View::kMaskZ, {1, 1}, 0},
    {&Spa_View::creamGlow, "Spa_Face_Cream.png", {405, 606}, Spa_View::kMaskZ, {1, 1}, 0},
    {&Spa_View::serumSparkle, "Spa_Face_Serum.png", {405, 606}, Spa_View::kMaskZ, {1, 1}, 0},
    {&Spa_View::blinkSprite, "SP_EB.png", {392, 631}, Spa_View::kFaceDetailZ, {1, 1}, 255, false},
    {&Spa_View::browSprite, "Spa_Character_1_eye-brow.png", {395, 692}, Spa_View::kFaceDetailZ},
    {&Spa_View::hairSprite, "Spa_Character_1_hair11.png", {384, 782}, Spa_View::kFaceDetailZ},
    {&Spa_View::dirtSprite, "Spa_Dirt.png", {373, 584}, Spa_View::kMaskZ},
    {&Spa_View::injurySprite, "Spa_Injury.png", {397, 609}, Spa_View::kMaskZ},
    {&Spa_View::mask1Sprite, "Spa_Mask1.png", {405, 606}, Spa_View::kMaskZ, {1, 1}, 255, false},
    {&Spa_View::mask2Sprite, "Spa_Mask2.png", {405, 606}, Spa_View::kMaskZ, {1, 1}, 255, false},
    {&Spa_View::cucumberLeft, "Spa_Cucumber.png", {303, 646}, Spa_View::kSliceZ, {0, 0}},
    {&Spa_View::cucumberRight, "Spa_Cucumber.png", {489, 644}, Spa_View::kSliceZ, {0, 0}},
    {&Spa_View::eyeDirtLeft, "Spa_EyeDirt1.png", {299, 621}, Spa_View::kEyeDirtZ},
    {&Spa_View::eyeDirtRight, "Spa_EyeDirt2.png", {488, 619}, Spa_View::kEyeDirtZ},
};

struct Placed {
    const char* image;
    Vec2 position;
};

constexpr Placed kBrowHairs[] = {
    {"Spa_EyeBrowLeft_1.png", {263, 716}},  {"Spa_EyeBrowLeft_2.png", {289, 717}},
    {"Spa_EyeBrowLeft_3.png", {310, 712}},  {"Spa_EyeBrowLeft_4.png", {314, 708}},
    {"Spa_EyeBrowRight_1.png", {531, 716}}, {"Spa_EyeBrowRight_2.png", {513, 722}},
    {"Spa_EyeBrowRight_3.png", {491, 717}}, {"Spa_EyeBrowRight_4.png", {479, 711}},
};

constexpr Vec2 kPimples[] = {{304, 737}, {451, 723}, {497, 558}, {467, 466},
                             {396, 436}, {297, 487}, {304, 543}};

// Item 13 stands on page 4 beside item 12, where the player can reach it.
constexpr Vec2 kPanelItemPositions[Spa_View::kToolCount] = {
    {212, 324}, {438, 301}, {602, 356}, {213, 320}, {438, 301}, {602, 356}, {305, 295},
    {552, 356}, {176, 339}, {378, 305}, {586, 305}, {384, 333}, {600, 333}};

// The tool pictures that sit on panel items, in the order they are made
// (the slices 4 before 3), in their item's space.
struct OnItem {
    stage::Sprite* Spa_View::*member;
    const char* image;
    int item;
    Vec2 position;
};

constexpr OnItem kToolPictures[] = {
    {&Spa_View::useItem1, "Spa_UseItem_1.png", 1, {79, 127}},
    {&Spa_View::useItem2, "Spa_UseItem_2.png", 4, {94, 73}},
    {&Spa_View::useItem4, "Spa_UseItem_4.png", 7, {84, 78}},
    {&Spa_View::useItem3, "Spa_UseItem_3.png", 7, {158, 82}},
    {&Spa_View::useItem5, "Spa_UseItem_5.png", 12, {114, 41}},
    {&Spa_View::useItem6, "Spa_UseItem_6.png", 13, {108, 41}},
};

// The panel items each page shows.
const std::vector<int> kPageItems[Spa_View::kPageCount] = {
    {1, 2, 3}, {4, 5, 6}, {7, 8}, {9, 10, 11}, {12, 13}};

constexpr Vec2 kCheckPoints[Spa_View::kMarkerCount] = {
    {292, 684}, {367, 717}, {449, 690}, {374, 668}, {384, 631}, {445, 657}, {498, 668}, {390, 581},
    {392, 529}, {353, 496}, {293, 490}, {258, 493}, {284, 452}, {306, 440}, {329, 415}, {352, 414},
    {416, 399}, {476, 428}, {503, 484}, {533, 512}, {453, 510}, {394, 507}, {351, 492}, {351, 521}};

constexpr Vec2 kDropPoints[Spa_View::kDropCount] = {
    {335, 740}, {394, 724}, {489, 741}, {391, 634}, {393, 586}, {271, 567}, {332, 565}, {296, 507},
    {325, 471}, {396, 441}, {452, 475}, {490, 565}, {452, 475}, {488, 516}, {537, 568}};

// The mask brush: an eraser through the picture's alpha, five times the
// flame's size. Markers stand above their check points, where the brush's
// centre passes.
constexpr RevealPainter::Brush kMaskBrush{
    .scale = 5,
    .stampScale = 5,
    .blend = stage::BlendFunc::of(stage::BlendFactor::Zero, stage::BlendFactor::OneMinusSrcAlpha),
    .canvasZ = Spa_View::kCanvasZ,
    .markerLift = {0, 40},
};

// The jobs in the order they make sense: each shower washes off the mask
// before it and each towel dries the shower's drops. The idle hint glides
// the first one not done yet onto the face.
constexpr SpaTool kJobOrder[] = {
    SpaTool::FaceMask,     SpaTool::Shower,        SpaTool::Towel,    SpaTool::HerbalMask,
    SpaTool::SecondShower, SpaTool::SecondTowel,   SpaTool::Slices,   SpaTool::Rinse,
    SpaTool::Steamer,      SpaTool::PimpleRemover, SpaTool::Tweezers, SpaTool::GlowCream,
    SpaTool::GlowSerum};

std::vector<stage::Node*> jobsLeft(const Spa_View& spa) {
    std::vector<stage::Node*> left;
    for (SpaTool job : kJobOrder)
        if (!spa.isDone(job))
            left.push_back(spa.item(job));
    return left;
}

} // namespace

std::span<const Vec2> Spa_View::checkPoints() {
    return kCheckPoints;
}

bool Spa_View::init() {
    if (!LateListenerScene::init())
        return false;
    fitToScreen();
    buildFace();
    setStatic(true); // the background and what stays still on it are kept drawn
    buildPanel();
    buildPaintingMachinery();
    menuButton = createSprite(
        this, "menu.png", windowIsTall() ? Vec2{60, 964 + topOffset} : Vec2{60, 708 + topOffset}, 0,
        1, 1);
    buildToolInHand();
    guidance::showIdleHints(
        this, [this] { return guidance::onPanel(panel, jobsLeft(*this), mask1Sprite); });
    startBlink();
    startDrips();
    scheduleTouchRegister();
    scheduleUpdate();
    keepsakes::addKeepButton(this, [] { return keepsakes::pictureOnly(keepsakes::kSpaFace); });
    return true;
}

void Spa_View::fitToScreen() {
    topOffset = 0;
    if (!isIphone5)
        return;
    topOffset = 130;
    if (windowIsTall())
        setScaleY(0.8f);
    else
        setScaleX(0.8f);
}

void Spa_View::buildFace() {
    bgSprite = createSprite(this, "PlayArea_BG.png", frameCentre(), kBackgroundZ, 1,
                            isIphone5 ? 1.25f : 1);
    placeNodes(this, this, kFace);
    for (const Placed& hair : kBrowHairs)
        browHairs.emplace_back(createSprite(this, hair.image, hair.position, kFaceDetailZ, 1, 1));
    for (Vec2 at : kPimples)
        pimples.emplace_back(createSprite(this, "Pimple1.png", at, kFaceDetailZ, 1, 1));
}

void Spa_View::buildPanel() {
    bottomPanel = createSprite(this, "Bottom_Panel.png",
                               {384, 80.0f - static_cast<float>(i5_Height)}, kPanelZ, 1, 1);
    nextArrow = createSprite(bottomPanel, "Panel_Next.png", {746, 305}, kPanelZ, 1, 1);
    prevArrow = createSprite(bottomPanel, "Panel_Prev.png", {83, 305}, kPanelZ, 1, 1);
    for (int k = 1; k <= kToolCount; ++k)
        panelItems.emplace_back(createSprite(bottomPanel,
                                             "Spa_PanelItem_" + std::to_string(k) + ".png",
                                             kPanelItemPositions[k - 1], kPanelZ, 0, 0));
    for (const OnItem& picture : kToolPictures)
        this->*picture.member =
            createSprite(item(picture.item), picture.image, picture.position, kPanelZ, 1, 1);

    std::vector<PagedPanel::Page> pages;
    for (const std::vector<int>& items : kPageItems) {
        PagedPanel::Page& page = pages.emplace_back();
        for (int k : items)
            page.push_back(item(k));
    }
    panel = PagedPanel(std::move(pages), {prevArrow, nextArrow});
    panel.show(0);

    for (size_t k = 0; k < trayGhosts.size(); ++k) {
        stage::Sprite* tray = awayTrays()[k];
        stage::Sprite* ghost =
            createSprite(tray->parent(), tray->imageName(), tray->position(), kPanelZ, 1, 1);
        ghost->setOpacity(kTrayGhostOpacity);
        ghost->setVisible(false);
        trayGhosts[k] = ghost;
    }
    entryRest = RestCue(this);
    const Vec2 overTheTools = item(2)->position() + Vec2{0, 130};
    entryRest.show(convertToNodeSpace(bottomPanel->convertToWorldSpace(overTheTools)),
                   kListenDelay);
}

void Spa_View::buildPaintingMachinery() {
    painter = RevealPainter(this, kMaskBrush, kCheckPoints);
    revealCanvas = painter.canvas();
    for (Vec2 at : kDropPoints) {
        stage::Sprite* drop = createSprite(this, "Spa Water Drops.png", at, kDropZ, 1, 1);
        drop->setOpacity(0);
        drops.push_back(drop);
    }
}

// One picture in hand and one probe serve every tool: each pick dresses them.
void Spa_View::buildToolInHand() {
    tool =
        DraggedTool(createSprite(this, "Spa_UseItem_1.png", kParkedOffScreen, kToolInHandZ, 1, 1),
                    DraggedTool::HideHome::ByScale);
    probeSprite = createSprite(this, "fire.png", kParkedOffScreen, kToolInHandZ, 1, 1);
    probeSprite->setVisible(false);
}

// A tray picture away from its slot, and not because its tool is in hand,
// leaves its faded copy there.
void Spa_View::showTrayGhosts() {
    for (size_t k = 0; k < trayGhosts.size(); ++k) {
        stage::Sprite* tray = awayTrays()[k];
        trayGhosts[k]->setVisible(tray->scaleX() == 0 && tool.home() != tray);
    }
}

void Spa_View::startBlink() {
    blinkDelay_ = 2.0f + static_cast<float>(stage::random().next() % 3);
    stage::Sprite* eyes = blinkSprite;
    blinkSprite->runAction(stage::repeatForever(stage::sequence({
        stage::delay(blinkDelay_),
        stage::callFunc([eyes] { eyes->setVisible(true); }),
        stage::delay(0.05),
        stage::callFunc([eyes] { eyes->setVisible(false); }),
    })));
}

void Spa_View::startDrips() {
    for (size_t k = 0; k < drops.size(); ++k) {
        const double before = 0.4 + 0.6 * stage::random().unit();
        const double after = 0.4 + 0.6 * stage::random().unit();
        drops[k]->runAction(stage::repeatForever(stage::sequence({
            stage::delay(before),
            stage::show(),
            stage::moveBy(0.8, {0, -10}),
            stage::hide(),
            stage::moveTo(0, kDropPoints[k]),
            stage::delay(after),
        })));
    }
}

void Spa_View::changBottomPanel(int step) {
    // Slices lying on the eyes go back onto their tray.
    cucumberLeft->setScale(0);
    cucumberRight->setScale(0);
    useItem4->setScale(1);
    useItem3->setScale(1);
    panel.turn(step);
}

void Spa_View::reset() {
    painter.resetMarkers();
    progressCount = 0;
    if (maskCaptured) {
        mask1Sprite->setVisible(false);
        mask2Sprite->setVisible(false);
        maskCaptured = false;
    }
    painter.clear();
}

void Spa_View::UINevigate(int n) {
    if (n == 1)
        leaveTo(levelSelectScene, 1.0);
}

void Spa_View::onBackKey() {
    stage::services().audio->stopAllEffects();
    leaveTo(levelSelectScene, 1.0);
}

bool Spa_View::tapMenuButton() {
    if (!touchesEnabled(menuButton))
        return false;
    TapSound();
    setEventDispatch(false);
    menuButton->runAction(stage::sequence({stage::scaleTo(0.2, 1.1f), stage::scaleTo(0.2, 1.0f),
                                           stage::callFunc([this] { UINevigate(1); })}));
    return true;
}

bool Spa_View::tapArrow(stage::Sprite* arrow, int step) {
    if (!touchesEnabled(arrow) || isBusy(arrow))
        return false;
    TapSound();
    // The pulse also keeps a second tap from turning another page within 0.2 s.
    arrow->runAction(stage::sequence({stage::scaleTo(0.1, 1.1f), stage::scaleTo(0.1, 1.0f)}));
    changBottomPanel(step);
    reset();
    return true;
}

} // namespace shaadi
