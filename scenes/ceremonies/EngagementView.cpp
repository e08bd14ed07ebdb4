#include "scenes/ceremonies/EngagementView.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "core/Random.h"

namespace shaadi {

using stage::Vec2;

namespace {

constexpr Vec2 kGridPoints[EngagementView::kCardCount] = {
    {128, 788}, {298, 788}, {468, 788}, {638, 788}, {128, 637}, {298, 637}, {468, 637}, {638, 637},
    {128, 486}, {298, 486}, {468, 486}, {638, 486}, {128, 335}, {298, 335}, {468, 335}, {638, 335}};

const NodeRow<EngagementView> kRing[] = {
    {&EngagementView::ringSprite, "RingCere_ring.png", {383, 560}, EngagementView::kTableZ},
};

// Cards gone from the table wait out of sight, where no touch reaches them.
constexpr Vec2 kOffTable = kParkedOffScreen;

// Pass n of the shuffle runs when a fresh draw from 1 to 20 is at least n,
// so a deal has one to twenty passes, few more often than many.
constexpr int kMostPassDraw = 20;

constexpr double kTurnSeconds = 0.3;

} // namespace

std::span<const Vec2> EngagementView::gridPoints() {
    return kGridPoints;
}

int EngagementView::pictureOf(int card) {
    return card < kPairCount ? card + 1 : card - kPairCount + 1;
}

int EngagementView::partnerOf(int card) {
    return card < kPairCount ? card + kPairCount : card - kPairCount;
}

bool EngagementView::init() {
    if (!CeremonyScreen::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    registerListenersBackToLevelSelect();
    bgSprite = createSprite(this, "RingCere_Bg.png", centre, kTableZ, 1, 1);
    placeNodes(this, this, kRing);
    const float menuY = menuButtonY() + static_cast<float>(i5_Height);
    menuButton = createSprite(this, "menu.png", {60, menuY}, kMenuZ, 1, 1);
    create_playarea();
    squeezeForTallScreen();
    guidance::showIdleHints(this, [this] { return guidance::tapEach(covers); });
    return true;
}

void EngagementView::create_playarea() {
    gridPositions.assign(std::begin(kGridPoints), std::end(kGridPoints));
    shuffleGrid();
    for (int card = 0; card < kCardCount; ++card)
        dealCard(card);
}

void EngagementView::shuffleGrid() {
    for (int pass = 1; pass <= stage::random().between(1, kMostPassDraw); ++pass)
        stage::random().shuffle(gridPositions);
}

// Each cover lies over its face; a face starts edge-on (scale X 0), hidden.
void EngagementView::dealCard(int card) {
    const size_t k = static_cast<size_t>(card);
    const int picture = pictureOf(card);
    const Vec2 at = gridPositions[k] + kFaceOffset;
    faces[k] =
        createSprite(this, "EV_RingCere_" + std::to_string(picture) + ".png", at, kTableZ, 0, 1);
    faces[k]->setName(std::to_string(picture));
    covers[k] = createSprite(this, "RingCere_Close.png", at, kTableZ, 1, 1);
}

bool EngagementView::onTouchBegan(stage::Touch&) {
    tapMenuButton();
    for (int card = 0; card < kCardCount; ++card) {
        const size_t k = static_cast<size_t>(card);
        // A card face up or turning has an edge-on cover or a busy face.
        if (!touches(covers[k]) || isBusy(faces[k]))
            continue;
        ++openCount;
        turnFaceUp(card);
        if (openCount < 2) {
            firstCardName = faces[k]->name();
            continue;
        }
        openCount = 0;
        Touch_Method(kSecondCardLock);
        if (faces[k]->name() == firstCardName) {
            pairFound(card);
            break;
        }
        turnAllFaceDown();
    }
    return true;
}

void EngagementView::turnFaceUp(int card) {
    const size_t k = static_cast<size_t>(card);
    covers[k]->runAction(stage::scaleTo(kTurnSeconds, 0, 1));
    faces[k]->runAction(
        stage::sequence({stage::delay(kTurnSeconds), stage::scaleTo(kTurnSeconds, 1)}));
}

// Cards face down or gone already show no change.
void EngagementView::turnAllFaceDown() {
    for (int card = 0; card < kCardCount; ++card) {
        const size_t k = static_cast<size_t>(card);
        faces[k]->runAction(
            stage::sequence({stage::delay(0.7), stage::scaleTo(kTurnSeconds, 0, 1)}));
        covers[k]->runAction(stage::sequence({stage::delay(1.0), stage::scaleTo(kTurnSeconds, 1)}));
    }
}

void EngagementView::leaveTable(stage::Node* node) {
    node->runAction(stage::sequence({stage::delay(0.8), stage::easeBackOut(stage::scaleTo(0.5, 0)),
                                     stage::moveTo(0, kOffTable)}));
}

void EngagementView::pairFound(int card) {
    for (int k : {card, partnerOf(card)}) {
        leaveTable(faces[static_cast<size_t>(k)]);
        leaveTable(covers[static_cast<size_t>(k)]);
    }
    if (++pairCount == kPairCount)
        runAction(stage::sequence(
            {stage::delay(kCelebrationDelay), stage::callFunc([this] { celebrate(); })}));
}

// The ring is uncovered: its burst, and the menu button invites the player back.
void EngagementView::celebrate() {
    setParticle(this, kCelebrationAt, false);
    guidance::finish(this, guidance::kRings);
    menuButton->runAction(stage::repeatForever(
        stage::sequence({stage::scaleTo(0.3, 0.9f), stage::scaleTo(0.3, 1.0f)})));
}

} // namespace shaadi
