#include "scenes/spa/Spa_View.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "core/Random.h"
#include "runtime/Director.h"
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

bool windowIsTall() {
    const stage::Size size = stage::Director::instance().visibleSize();
    return size.height > size.width;
}

Vec2 windowCentre() {
    return windowIsTall() ? Vec2{384, 512} : Vec2{512, 384};
}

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

// Markers stand above their check points, where the brush's centre passes.
constexpr Vec2 kMarkerLift{0, 40};

stage::Sprite* placeHidden(stage::Node* parent, const char* image, Vec2 at, unsigned z) {
    stage::Sprite* s = createSprite(parent, image, at, z, 1, 1);
    s->setVisible(false);
    return s;
}

} // namespace

Spa_View::~Spa_View() = default;

bool Spa_View::init() {
    if (!LateListenerScene::init())
        return false;
    fitToScreen();
    buildFace();
    buildPanel();
    buildPaintingMachinery();
    menuButton = createSprite(
        this, "menu.png", windowIsTall() ? Vec2{60, 964 + topOffset} : Vec2{60, 708 + topOffset}, 0,
        1, 1);
    startBlink();
    startDrips();
    scheduleTouchRegister();
    scheduleUpdate();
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
    bgSprite = createSprite(this, "PlayArea_BG.png", windowCentre(), 0, 1, isIphone5 ? 1.25f : 1);
    characterSprite = createSprite(this, "Spa_Character_1.png", {397, 482}, 1, 1, 1);
    blinkSprite = placeHidden(this, "SP_EB.png", {392, 631}, 4);
    browSprite = createSprite(this, "Spa_Character_1_eye-brow.png", {395, 692}, 4, 1, 1);
    hairSprite = createSprite(this, "Spa_Character_1_hair11.png", {384, 782}, 4, 1, 1);
    dirtSprite = createSprite(this, "Spa_Dirt.png", {373, 584}, 2, 1, 1);
    injurySprite = createSprite(this, "Spa_Injury.png", {397, 609}, 2, 1, 1);
    // The masks come after the dirt and the injury at the same z-order, so
    // that a mask being painted on covers them instead of showing specks of
    // dirt over the paint.
    mask1Sprite = placeHidden(this, "Spa_Mask1.png", {405, 606}, 2);
    mask2Sprite = placeHidden(this, "Spa_Mask2.png", {405, 606}, 2);
    cucumberLeft = createSprite(this, "Spa_Cucumber.png", {303, 646}, 6, 0, 0);
    cucumberRight = createSprite(this, "Spa_Cucumber.png", {489, 644}, 6, 0, 0);
    eyeDirtLeft = createSprite(this, "Spa_EyeDirt1.png", {299, 621}, 5, 1, 1);
    eyeDirtRight = createSprite(this, "Spa_EyeDirt2.png", {488, 619}, 5, 1, 1);
    for (const Placed& hair : kBrowHairs)
        browHairs.emplace_back(createSprite(this, hair.image, hair.position, 4, 1, 1));
    for (Vec2 at : kPimples)
        pimples.emplace_back(createSprite(this, "Pimple1.png", at, 4, 1, 1));
}

void Spa_View::buildPanel() {
    bottomPanel = createSprite(this, "Bottom_Panel.png",
                               {384, 80.0f - static_cast<float>(i5_Height)}, 7, 1, 1);
    nextArrow = createSprite(bottomPanel, "Panel_Next.png", {746, 305}, 7, 1, 1);
    prevArrow = createSprite(bottomPanel, "Panel_Prev.png", {83, 305}, 7, 1, 1);
    prevArrow->setOpacity(150);
    for (int k = 1; k <= kToolCount; ++k) {
        const float scale = k <= 3 ? 1.0f : 0.0f;
        panelItems.emplace_back(createSprite(bottomPanel,
                                             "Spa_PanelItem_" + std::to_string(k) + ".png",
                                             kPanelItemPositions[k - 1], 7, scale, scale));
    }
    useItem1 = createSprite(item(1), "Spa_UseItem_1.png", {79, 127}, 7, 1, 1);
    useItem2 = createSprite(item(4), "Spa_UseItem_2.png", {94, 73}, 7, 1, 1);
    useItem4 = createSprite(item(7), "Spa_UseItem_4.png", {84, 78}, 7, 1, 1);
    useItem3 = createSprite(item(7), "Spa_UseItem_3.png", {158, 82}, 7, 1, 1);
    useItem5 = createSprite(item(12), "Spa_UseItem_5.png", {114, 41}, 7, 1, 1);
    useItem6 = createSprite(item(13), "Spa_UseItem_6.png", {108, 41}, 7, 1, 1);
}

void Spa_View::buildPaintingMachinery() {
    const bool tall = windowIsTall();
    auto canvas = stage::Canvas::create(tall ? 768 : 1024, tall ? 1024 : 768);
    canvas->setPosition(windowCentre());
    addChild(canvas, 3);
    revealCanvas = canvas.get();

    // The brush is never seen: it is drawn only into the canvas, as an eraser.
    auto brush = stage::Sprite::create("fire.png");
    addChild(brush, -1);
    brush->setPosition(100000, 100000);
    brush->setScale(5);
    brushSprite = brush.get();
    brushSprite->setBlendFunc(
        stage::BlendFunc::of(stage::BlendFactor::Zero, stage::BlendFactor::OneMinusSrcAlpha));

    for (int k = 0; k < kMarkerCount; ++k) {
        checkPoints.push_back(kCheckPoints[k]);
        markers[static_cast<size_t>(k)] =
            placeHidden(this, "fire.png", kCheckPoints[k] + kMarkerLift, 10);
    }
    for (int k = 0; k < kDropCount; ++k) {
        dropPoints.push_back(kDropPoints[k]);
        stage::Sprite* drop = createSprite(this, "Spa Water Drops.png", kDropPoints[k], 10, 1, 1);
        drop->setOpacity(0);
        drops[static_cast<size_t>(k)] = drop;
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
    for (int k = 0; k < kDropCount; ++k) {
        const double before = 0.4 + 0.6 * stage::random().unit();
        const double after = 0.4 + 0.6 * stage::random().unit();
        drops[static_cast<size_t>(k)]->runAction(stage::repeatForever(stage::sequence({
            stage::delay(before),
            stage::show(),
            stage::moveBy(0.8, {0, -10}),
            stage::hide(),
            stage::moveTo(0, kDropPoints[k]),
            stage::delay(after),
        })));
    }
}

void Spa_View::changBottomPanel() {
    // Slices lying on the eyes go back onto their tray.
    cucumberLeft->setScale(0);
    cucumberRight->setScale(0);
    useItem4->setScale(1);
    useItem3->setScale(1);
    for (auto& panelItem : panelItems)
        panelItem->setScale(0);
    if (page < 0 || page >= kPageCount)
        return;
    for (int k : kPageItems[page])
        item(k)->setScale(1);
    if (page == 0)
        prevArrow->setOpacity(150);
    else if (page == 1)
        prevArrow->setOpacity(255);
    else if (page == 3)
        nextArrow->setOpacity(255);
    else if (page == 4)
        nextArrow->setOpacity(150);
}

void Spa_View::reset() {
    resetMarkers();
    progressCount = 0;
    if (maskCaptured) {
        mask1Sprite->setVisible(false);
        mask2Sprite->setVisible(false);
        maskCaptured = false;
    }
    revealCanvas->clear(0, 0, 0, 0);
}

void Spa_View::UINevigate(int n) {
    if (n == 1)
        leaveTo(levelSelectScene, 1.0);
}

void Spa_View::onBackKey() {
    if (stage::Audio* audio = stage::services().audio)
        audio->stopAllEffects();
    leaveTo(levelSelectScene, 1.0);
}

bool Spa_View::tapMenuButton() {
    if (!menuButton->boundingBox().contains(touchPoint) || menuButton->opacity() != 255)
        return false;
    TapSound();
    setEventDispatch(false);
    menuButton->runAction(stage::sequence({stage::scaleTo(0.2, 1.1f), stage::scaleTo(0.2, 1.0f),
                                           stage::callFunc([this] { UINevigate(1); })}));
    return true;
}

bool Spa_View::tapArrow(stage::Sprite* arrow, int step) {
    const Vec2 inPanel = bottomPanel->convertToNodeSpace(convertToWorldSpace(touchPoint));
    if (!arrow->boundingBox().contains(inPanel) || arrow->numberOfRunningActions() > 0 ||
        arrow->opacity() != 255)
        return false;
    TapSound();
    // The pulse also keeps a second tap from turning another page within 0.2 s.
    arrow->runAction(stage::sequence({stage::scaleTo(0.1, 1.1f), stage::scaleTo(0.1, 1.0f)}));
    page += step;
    changBottomPanel();
    reset();
    return true;
}

} // namespace shaadi
