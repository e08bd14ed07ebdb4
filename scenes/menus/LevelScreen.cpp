#include "scenes/menus/LevelScreen.h"

#include "actions/Actions.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/Layout.h"
#include "core/Random.h"
#include "scenes/keepsakes/LookbookScreen.h"
#include "scenes/menus/LevelTargets.h"
#include "scenes/menus/MainScreen.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace shaadi {

namespace {

// Entry 0 belongs to level 1. A missing entry would still compile and leave its thumbnail at a
// default position.
constexpr std::array<stage::Vec2, LevelScreen::kLevels> kThumbPositions = {{
    {575, 914},
    {348, 774},
    {570, 672},
    {155, 581},
    {371, 435},
    {572, 339},
    {156, 323},
    {77, 811},
}};

// Only the last four activities can be locked.
constexpr int kFirstLockableLevel = 5;

bool storedUnlock(int level) {
    return stage::services().settings->getBool(shaadi::videoUnlockKey(level));
}

// Writes under the same key storedUnlock() reads, so the next visit builds this level without its
// lock.
void storeUnlock(int level) {
    stage::Settings* s = stage::services().settings;
    s->setBool(shaadi::videoUnlockKey(level), true);
    s->flush();
}

std::string thumbImage(int level) {
    return numberedName("LS_Thumb%d.png", level);
}

} // namespace

bool LevelScreen::init() {
    if (!SceneBase::init())
        return false;
    CommonClass::showAd();
    requestFullScreenAdLater();
    registerListeners();
    setBackTarget([] { return MainScreen::createScene(); });

    const NodeRow<LevelScreen> rows[] = {
        {&LevelScreen::bgSprite, "l-screen-BG.png", centre},
        {&LevelScreen::menuButton, "menu.png", {60, 964}, 100, {1, 0.8f}},
    };
    placeNodes(this, this, rows);
    setStatic(true); // the background and what stays still on it are kept drawn
    create_playarea();
    addLookbookButton(this, {84, 110}, LevelScreen::createScene);
    guidance::showIdleHints(this, [this] {
        return guidance::tapEachWhere(thumbs, [this](size_t k) {
            const int level = static_cast<int>(k) + 1;
            return !isLocked(level) && !guidance::thumbnailDone(level);
        });
    });
    return true;
}

// The first visit after the title screen gets one kind of full-screen ad,
// every later one the other.
void LevelScreen::requestFullScreenAdLater() {
    runAction(stage::sequence({stage::delay(kFullAdDelay), stage::callFunc([] {
                                   if (ismainscreen)
                                       CommonClass::FullAd_FB_Charstboost();
                                   else
                                       CommonClass::FullAd();
                                   ismainscreen = false;
                               })}));
}

void LevelScreen::create_playarea() {
    for (int level = 1; level <= kLevels; ++level)
        addThumbnail(level);
    for (int level = 1; level <= kLevels; ++level)
        thumbs[static_cast<size_t>(level - 1)]->setPosition(
            kThumbPositions[static_cast<size_t>(level - 1)]);
}

void LevelScreen::addThumbnail(int level) {
    auto thumb = stage::Sprite::create(thumbImage(level));
    addChild(thumb, 0);
    pulse(thumb.get());

    const stage::Size size = thumb->contentSize();
    stage::Sprite* badge = createSprite(thumb.get(), "VideoAdBtn.png",
                                        {size.width * 0.5f, size.height * 0.5f}, 100, 1.0f, 1.0f);
    if (level < kFirstLockableLevel || storedUnlock(level))
        badge->setVisible(false);

    thumbs[static_cast<size_t>(level - 1)] = thumb.get();
    badges[static_cast<size_t>(level - 1)] = badge;
    badgeIfOpenAndDone(level);
}

// A level reached along the story (the haldi after the mehndi) can be done
// while still locked here: it shows its lock alone, and its done badge once
// the video opens it.
void LevelScreen::badgeIfOpenAndDone(int level) {
    guidance::badgeIf(thumbs[static_cast<size_t>(level - 1)],
                      !isLocked(level) && guidance::thumbnailDone(level));
}

// Each thumbnail keeps its own period, drawn once.
void LevelScreen::pulse(stage::Sprite* thumb) {
    // Drawn outside the repeated sequence, so it stays the same each round: a draw of 0.5 waits 2
    // s, and with 0.3 s up and 0.1 s down the period is 2.4 s.
    const double wait = 1.0 + 2.0 * stage::random().unit();
    thumb->runAction(stage::repeatForever(
        stage::sequence({stage::delay(wait), stage::easeBackOut(stage::scaleTo(0.3, 1.05f)),
                         stage::scaleTo(0.1, 1.0f)})));
}

// The visible badge is the only lock state read here; a level with no badge built yet counts as
// open.
bool LevelScreen::isLocked(int level) const {
    const stage::Sprite* badge = badges[static_cast<size_t>(level - 1)];
    return badge && badge->isVisible();
}

bool LevelScreen::onTouchBegan(stage::Touch&) {
    if (menuButton->boundingBox().contains(touchPoint)) {
        TapEffect(menuButton);
        TapSound();
        Touch_Method(kLeaveGate);
        leaveTo([] { return MainScreen::createScene(); });
    }
    // Every thumbnail under the finger answers, up to the first locked one.
    for (int level = 1; level <= kLevels; ++level) {
        stage::Sprite* thumb = thumbs[static_cast<size_t>(level - 1)];
        if (!thumb->boundingBox().contains(touchPoint))
            continue;
        TapSound();
        TapEffect(thumb);
        // Stopping at the first locked level matters because videoLevel holds just one number,
        // which a second locked thumbnail under the finger would overwrite.
        if (isLocked(level)) {
            awaitVideoFor(level);
            break;
        }
        openLevel(level);
    }
    return true;
}

// An activity not in the game yet leaves the player where they are.
void LevelScreen::openLevel(int level) {
    SceneFactory target = shaadi::levelTarget(level);
    // Tested before the gate is set: otherwise taps would be held off for kLeaveGate seconds with
    // no scene change to follow.
    if (!target)
        return;
    Touch_Method(kLeaveGate);
    setParticle(this, thumbs[static_cast<size_t>(level - 1)]->position(), false);
    if (shaadi::levelHidesBanner(level))
        CommonClass::hideAd();
    leaveTo(target);
}

// The video plays over the game; input stays off for a second, then the
// screen watches each frame for the report of the finished video.
void LevelScreen::awaitVideoFor(int level) {
    // Set before polling starts, since update() reads it to know which level the report unlocks.
    videoLevel = level;
    CommonClass::ShowRewardedVideo();
    TouchOff();
    runAction(stage::sequence({stage::delay(kVideoBlockSeconds), stage::callFunc([this] {
                                   scheduleUpdate();
                                   TouchOn();
                               })}));
}

void LevelScreen::update(float) {
    if (!VedioADShow)
        return;
    VedioADShow = false;
    storeUnlock(videoLevel);
    badges[static_cast<size_t>(videoLevel - 1)]->setVisible(false);
    badgeIfOpenAndDone(videoLevel);
    unscheduleUpdate();
}

} // namespace shaadi
