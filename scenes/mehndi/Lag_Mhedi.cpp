/*
 * Lays out the hand or foot painting scene, its design panel and its buttons, and answers the taps
 * on them. The flag copied into hand_ at the start of init picks the layout table, the check
 * points and the scene that follows. The build steps run in a fixed order, because later ones use
 * sprites made earlier and the canvas has to cover the design. A tap on a thumbnail changes only
 * designNo, newDesign and the mark in the panel; the next stroke of the cone reads the first two
 * and changes the limb.
 */
#include "scenes/mehndi/Lag_Mhedi.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/ChosenMark.h"
#include "app/mechanics/Layout.h"
#include "app/mechanics/LeavingButton.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/menus/MehdiLevelScreen.h"

#include <optional>

namespace shaadi {

using stage::Vec2;

namespace {

// What differs between the hands and the feet.
struct Limb {
    const char* image;
    std::optional<Vec2> at; // none: the window's centre
    Vec2 shadowAt;          // the feet stand on a shadow; the hands have none
    const char* designPattern;
    Vec2 designAt;
    const char* mainThumbImage;
    const char* thumbPattern;
    Vec2 nextButtonAt;
};

constexpr Limb kHand{
    .image = "Hand.png",
    .at = std::nullopt,
    .shadowAt = kParkedOffScreen,
    .designPattern = "hand_mhedi_Used_%d.png",
    .designAt = {385, 509},
    .mainThumbImage = "main_themb.png",
    .thumbPattern = "hand_mhedi_thub_%d.png",
    .nextButtonAt = {388, 445},
};

// The foot and its designs share one position, so the pattern lies on the skin. The check points
// are in the layer's space too: moving the foot means moving at, designAt and kFootPoints
// together.
constexpr Limb kFoot{
    .image = "Img_leg.png",
    .at = Vec2{385, 697},
    .shadowAt = {378, 377},
    .designPattern = "Used_mehndi_%d.png",
    .designAt = {385, 697},
    .mainThumbImage = "Lag_mhedi_thumb_1.png",
    .thumbPattern = "Lag_mhedi_thumb_%d.png",
    .nextButtonAt = {388, 610},
};

const Limb& limbOf(bool hand) {
    return hand ? kHand : kFoot;
}

// A page shows an odd design on the left and the next even one on the right.
constexpr Vec2 kThumbSlots[2] = {{276, 965}, {514, 966}};

// The header's count fixes the size. Too many points fail to compile, but too few would leave
// default points at the end, which the cone would still have to reach before the design is
// complete.
constexpr Vec2 kHandPoints[Lag_Mhedi::kHandMarkerCount] = {
    {128, 295}, {127, 425}, {97, 513},  {63, 567},  {60, 622},  {137, 690}, {175, 761},
    {234, 792}, {241, 668}, {237, 582}, {224, 520}, {207, 459}, {223, 370}, {254, 328},
    {309, 397}, {325, 470}, {346, 502}, {590, 270}, {637, 363}, {650, 410}, {662, 469},
    {676, 519}, {648, 583}, {652, 674}, {622, 727}, {601, 756}, {542, 795}, {521, 735},
    {536, 548}, {536, 520}, {497, 418}, {507, 297}, {579, 262}};

constexpr Vec2 kFootPoints[Lag_Mhedi::kFootMarkerCount] = {
    {182, 307}, {311, 297}, {273, 364}, {262, 560}, {286, 643}, {286, 714}, {250, 738}, {210, 702},
    {196, 632}, {196, 493}, {137, 421}, {102, 379}, {129, 321}, {209, 376}, {205, 420}, {259, 470},
    {277, 552}, {483, 667}, {472, 740}, {447, 696}, {448, 637}, {466, 441}, {478, 387}, {500, 308},
    {563, 335}, {614, 357}, {659, 360}, {670, 400}, {608, 461}, {593, 547}, {562, 647}, {563, 710},
    {512, 757}, {532, 646}, {523, 556}, {522, 435}, {552, 393}, {582, 387}, {591, 415}, {569, 468}};

// The cone's brush: a small flame, half as large again, that clears its
// whole square of the bare limb.
constexpr RevealPainter::Brush kConeBrush{
    .stampScale = 1.5f,
    .blend = stage::BlendFunc::of(stage::BlendFactor::Zero, stage::BlendFactor::Zero),
    .canvasZ = Lag_Mhedi::kGroundZ,
    .markerLift = {},
};

} // namespace

// The spans view arrays that last as long as the program, so a caller may keep them.
std::span<const Vec2> Lag_Mhedi::checkPoints(bool hand) {
    if (hand)
        return kHandPoints;
    return kFootPoints;
}

std::string Lag_Mhedi::designImage(bool hand, int n) {
    return numberedName(limbOf(hand).designPattern, n);
}

bool Lag_Mhedi::init() {
    if (!SceneBase::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListeners();
    setBackTarget(MehdiLevelScreen::createScene);
    // Read before anything is built, and copied because the factory from nextScene clears the
    // shared flag for the foot scene; this scene must go on as the hand.
    hand_ = choise_mhedi_View;
    buildLimbAndPanel();
    // The canvas comes after the design, so that it covers it with the bare limb.
    painter = RevealPainter(this, kConeBrush, checkPoints(hand_));
    revealCanvas = painter.canvas();
    // This copy hides the design until the first stroke, which copies the limb once more because
    // newDesign starts out true.
    painter.copy({limbSprite});
    buildDesignPanel();
    buildOverlays();
    coneRest = RestCue(this, [this] { return touchGateClosed(); });
    guidance::showIdleHints(this, [this] {
        return guidance::Gestures{guidance::tap(nextButton),
                                  guidance::glide(coneSprite, limbSprite)};
    });
    // Under the design panel, which slides in over the top right corner.
    keepsakes::addKeepButton(this,
                             [this] {
                                 return keepsakes::pictureOnly(hand_ ? keepsakes::kMehndiHand
                                                                     : keepsakes::kMehndiFoot);
                             },
                             {716, 850});
    return true;
}

void Lag_Mhedi::buildLimbAndPanel() {
    const Limb& limb = limbOf(hand_);
    // The row below is given only a pointer to these characters, so the string has to live until
    // placeNodes is done.
    const std::string design = designImage(hand_, 1);
    using Row = NodeRow<Lag_Mhedi>;
    const Row rows[] = {
        {&Lag_Mhedi::bgSprite, "Lag_bg.png", centre},
        {&Lag_Mhedi::shadowSprite, "Lag_shadow.png", limb.shadowAt},
        {&Lag_Mhedi::limbSprite, limb.image, limb.at.value_or(centre)},
        {&Lag_Mhedi::panelBack, "Lag_panel.png", {382, 110}},
        {&Lag_Mhedi::panelFront, "Lag_panel.png", {385, 120}, kFrontPanelZ, {1, 1.7f}},
        {&Lag_Mhedi::designSprite, design.c_str(), limb.designAt},
        {&Lag_Mhedi::mainThumb, limb.mainThumbImage, {211, 152}, kFrontPanelZ},
        {&Lag_Mhedi::coneSprite, "Lag_kone.png", {575, 165}, kFrontPanelZ},
        {&Lag_Mhedi::coneRestSprite, "Lag_kone1.png", {569, 160}, kFrontPanelZ},
    };
    placeNodes(this, this, rows);
    plateSprite = createSprite(coneSprite, "Lag_thali.png", {97, 30}, 0, 1, 1);
    plateSprite->setLocalZOrder(kPlateZ);
}

// The parts are placed where they stand when shown, and the layer's own offset hides them: a
// thumbnail at y 965 waits at 1265 and comes down by 300 when the layer slides to kPanelShown.
void Lag_Mhedi::buildDesignPanel() {
    auto layer = stage::Layer::create();
    addChild(layer, kOverlayZ);
    layer->setPosition(kPanelHidden);
    // The scene holds the layer as its child, which keeps this plain pointer valid after the local
    // reference goes.
    thumbLayer = layer.get();

    const char* pattern = limbOf(hand_).thumbPattern;
    thumbPanel = createSprite(thumbLayer, "Lag_panel.png", {385, 974}, kOverlayZ, 1, 1);
    prevArrow = createSprite(thumbLayer, "Lag_back.png", {64, 964}, kOverlayZ, 1, 1);
    // The panel opens on its first page, with nothing before it. A dimmed arrow fails
    // touchesEnabled, so tapArrow ignores it.
    prevArrow->setOpacity(kDimmedOpacity);
    nextArrow = createSprite(thumbLayer, "Lag_next.png", {713, 964}, kOverlayZ, 1, 1);
    std::vector<PagedPanel::Page> pages(kPageCount);
    for (int n = 1; n <= kDesignCount; ++n) {
        // Only the first page starts at full size. Scale 0 also keeps the other thumbnails from
        // being tapped, which matters because tapThumbnail tests all ten whatever the page.
        const float scale = n <= 2 ? 1 : 0;
        thumbs[static_cast<size_t>(n - 1)] =
            createSprite(thumbLayer, numberedName(pattern, n), kThumbSlots[(n - 1) % 2], kOverlayZ,
                         scale, scale);
        // Designs 5 and 6 both give index 2, the third page; (n - 1) % 2 puts 5 in the left slot
        // and 6 in the right.
        pages[static_cast<size_t>((n - 1) / 2)].push_back(thumb(n));
    }
    panel =
        PagedPanel(std::move(pages), {prevArrow, nextArrow}, PagedPanel::scaleIn(0.2, 0.2f, true));
    markChosen(thumb(designNo));
}

void Lag_Mhedi::buildOverlays() {
    // The cone in hand waits off screen until takeCone picks it up in place of the one lying on
    // the panel.
    cone = DraggedTool(createSprite(this, "Used_kone.png", kParkedOffScreen, kOverlayZ, 1, 1),
                       DraggedTool::HideHome::ByScale);
    usedCone = cone.picture();
    const float squeeze = isIphone5 ? 0.8f : 1.0f;
    menuButton = createSprite(this, "menu.png", {384, 727}, kGroundZ, 1, squeeze);
    nextButton = createSprite(this, "Setting_Btn_next.png", limbOf(hand_).nextButtonAt, kGroundZ, 1,
                              squeeze);
    // Invisible also means untappable here: touchesEnabled refuses the button until designComplete
    // raises its opacity.
    nextButton->setOpacity(0);
}

void Lag_Mhedi::next_Prv_Wrok(int step) {
    panel.turn(step);
}

// ---- taps ----------------------------------------------------------------------

bool Lag_Mhedi::onTouchBegan(stage::Touch&) {
    // The next button answers only once the design is complete (opacity 255).
    if (touches(menuButton))
        pressLeavingButton(*this, menuButton, MehdiLevelScreen::createScene, 0.3);
    else if (touchesEnabled(nextButton))
        pressLeavingButton(*this, nextButton, nextScene(), 1.0);
    // A hit on a leaving button does not end the method. Each group of targets is tested in turn,
    // and only within a group does one hit rule out the rest.
    if (!tapArrow(prevArrow, -1))
        tapArrow(nextArrow, +1);
    tapThumbnail();
    if (touches(mainThumb))
        showDesignPanel();
    else if (touches(coneSprite))
        takeCone();
    return true;
}

// The flag is cleared inside the returned factory, not here, so it changes just before the new
// scene's init reads it and builds the foot. From the foot the flag is left alone.
SceneFactory Lag_Mhedi::nextScene() const {
    if (hand_)
        return [] {
            choise_mhedi_View = false;
            return Lag_Mhedi::createScene();
        };
    return Haldi_View::createScene;
}

bool Lag_Mhedi::tapArrow(stage::Sprite* arrow, int step) {
    if (!touchesEnabled(arrow))
        return false;
    // An arrow answers with its tap sound twice over.
    TapSound();
    TapEffect(arrow);
    TapSound();
    // Further taps wait, so a second one cannot turn another page while the new thumbnails are
    // still growing in.
    Touch_Method(kPageLock);
    next_Prv_Wrok(step);
    return true;
}

// A chosen design waits for the next stroke to reach the limb; the panel
// marks it at once.
bool Lag_Mhedi::tapThumbnail() {
    for (int n = 1; n <= kDesignCount; ++n) {
        if (!touches(thumb(n)))
            continue;
        TapSound();
        TapEffect(thumb(n));
        // Set even when the design already in use is tapped again: the next stroke then covers the
        // limb afresh and the check points start over.
        newDesign = true;
        designNo = n;
        markChosenAmong(thumb(n), thumbs);
        return true;
    }
    return false;
}

void Lag_Mhedi::showDesignPanel() {
    TapSound();
    Touch_Method(kPanelLock);
    thumbLayer->runAction(stage::moveTo(kPanelSlide, kPanelShown));
}

} // namespace shaadi
