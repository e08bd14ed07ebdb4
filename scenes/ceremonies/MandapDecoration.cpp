#include "scenes/ceremonies/MandapDecoration.h"

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/ChosenMark.h"
#include "app/mechanics/Layout.h"
#include "scenes/keepsakes/Looks.h"

#include <array>
#include <string>
#include <vector>

namespace shaadi {

using stage::Vec2;

namespace {

using Row = NodeRow<MandapDecoration>;
using M = MandapDecoration;

// The mandap from the back wall forwards, then the panel. The previous arrow
// is the next arrow's picture flipped (see create_MandapDecoration).
const Row kMandap[] = {
    {&M::wallSprite, "mandup_wall1.png", {384, 801}},
    {&M::carpetSprite, "mandup_carpet1.png", {384, 236}},
    {&M::pillarBackSprite, "mandup_piller_back1.png", {384, 624}},
    {&M::pillarSprite, "mandup_piller1.png", {384, 574}},
    {&M::kundSprite, "mandup_kund1.png", {360, 272}},
    {&M::fireSprite, "MD_FIre1.png", {382, 380}},
    {&M::decorationSprite, "mandup_decoration1.png", {378, 604}},
    {&M::panelSprite, "Panel_mandap.png", {383, 116}, M::kSceneZ, {1, 1.5f}},
    {&M::prevArrow,
     "Mandap_Next.png",
     {53, 134},
     M::kSceneZ,
     {M::kArrowScale, M::kArrowScale},
     kDimmedOpacity},
    {&M::nextArrow, "Mandap_Next.png", {728, 134}, M::kSceneZ, {M::kArrowScale, M::kArrowScale}},
};

// Three buttons to a page. Button 4 has no object: it waits out of sight on
// page 2, which shows only buttons 5 and 6.
constexpr Vec2 kButtonPoints[M::kButtonCount] = {{163, 137},       {392, 137}, {621, 137},
                                                 kParkedOffScreen, {223, 137}, {561, 137}};
constexpr int kButtonsPerPage = 3;

// What each button changes: its object's nodes and their image patterns
// (the design number and ".png" follow).
struct ObjectRow {
    stage::Sprite* M::*node;
    const char* pattern;
    stage::Sprite* M::*alsoNode = nullptr;
    const char* alsoPattern = nullptr;
};

const ObjectRow kObjects[M::kButtonCount] = {
    {&M::wallSprite, "mandup_wall"},
    {&M::carpetSprite, "mandup_carpet"},
    {&M::pillarSprite, "mandup_piller", &M::pillarBackSprite, "mandup_piller_back"},
    {nullptr, nullptr},
    {&M::decorationSprite, "mandup_decoration"},
    {&M::kundSprite, "mandup_kund"},
};

std::string designImage(const char* pattern, int design) {
    return pattern + std::to_string(design) + ".png";
}

} // namespace

bool MandapDecoration::init() {
    if (!CeremonyScreen::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    auto gate = stage::Node::create();
    addChild(gate, kSceneZ);
    gate->setPosition(centre);
    gateNode = gate.get();
    create_MandapDecoration();
    menuButton = createSprite(this, "menu.png", {60, 964}, kMenuZ, 1, 1);
    registerListenersBackToLevelSelect();
    menuButton->setScaleY(0.8f);
    keepsakes::addKeepButton(this, [this] { return keepsakes::mandapLook(*this); });
    return true;
}

void MandapDecoration::create_MandapDecoration() {
    designs.fill(1);
    panelPage = 1;
    placeNodes(this, this, kMandap);
    // Flipped, not scaled by -1, so the arrow's uniform bounce keeps it mirrored.
    prevArrow->setFlippedX(true);
    startFire();
    for (int n = 1; n <= kButtonCount; ++n) {
        const float scale = n <= kButtonsPerPage ? 1.0f : 0.0f;
        objectButtons[static_cast<size_t>(n - 1)] =
            createSprite(this, "mandup_button" + std::to_string(n) + ".png", kButtonPoints[n - 1],
                         kSceneZ, scale, scale);
    }
    panel = PagedPanel({{button(1), button(2), button(3)}, {button(4), button(5), button(6)}},
                       {prevArrow, nextArrow}, [] { return stage::scaleTo(0.2, 1.0f); });
    tried = guidance::Checklist(std::array{button(1), button(2), button(3), button(5), button(6)});
    guidance::showIdleHints(this, [this] { return guidance::onPanel(panel, tried.untried()); });
}

void MandapDecoration::startFire() {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= kFireFrames; ++frame)
        frames.push_back("MD_FIre" + std::to_string(frame) + ".png");
    fireSprite->runAction(stage::repeatForever(stage::animate(frames, kFireFrameSeconds)));
}

bool MandapDecoration::onTouchBegan(stage::Touch&) {
    tapMenuButton();
    if (!tapArrow(prevArrow, -1))
        tapArrow(nextArrow, +1);
    for (int n = 1; n <= kButtonCount; ++n) {
        stage::Sprite* objectButton = button(n);
        if (!touches(objectButton) || isBusy(objectButton))
            continue;
        Touch_Method(kObjectLock);
        TapSound();
        currentObject = n;
        markChosenAmong(objectButton, objectButtons);
        Tap_Effect(objectButton);
        int32_t& design = designs[static_cast<size_t>(n - 1)];
        design = design % kDesignCount + 1;
        SetObject();
    }
    return true;
}

bool MandapDecoration::tapArrow(stage::Sprite* arrow, int step) {
    if (!touchesEnabled(arrow))
        return false;
    TapSound();
    Touch_Method(kPageLock);
    arrow->runAction(
        stage::sequence({stage::scaleTo(0.2, kArrowBounce), stage::scaleTo(0.2, kArrowScale)}));
    panelPage += step;
    PanelChange();
    return true;
}

// The panel stops a button's bounce before it hides the button, so a button
// touched just before the page turns does not come back on the wrong page.
void MandapDecoration::PanelChange() {
    panel.show(panelPage - 1);
}

void MandapDecoration::SetObject() {
    const ObjectRow& object = kObjects[currentObject - 1];
    if (!object.node)
        return;
    const int design = designOf(currentObject);
    stage::Sprite* node = this->*object.node;
    choiceBurst(node->position());
    node->setImage(designImage(object.pattern, design));
    if (object.alsoNode)
        (this->*object.alsoNode)->setImage(designImage(object.alsoPattern, design));
    if (tried.check(button(currentObject)))
        guidance::finish(this, guidance::kMandap);
}

void MandapDecoration::Tap_Effect(stage::Node* node) {
    node->runAction(stage::sequence(
        {stage::scaleTo(0.25, 0.9f), stage::easeBackOut(stage::scaleTo(0.25, 1.0f))}));
}

} // namespace shaadi
