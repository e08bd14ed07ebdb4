#include "scenes/menus/Loading_Screen.h"

#include "actions/Actions.h"
#include "actions/ProgressTo.h"
#include "scenes/menus/MainScreen.h"

namespace shaadi {

namespace {

constexpr const char* kSplashImage = "Loadingscrren1.jpg";
constexpr const char* kSplashFlickerImage = "Loadingscrren2.jpg";
constexpr const char* kBarImage = "Loadingscrren3.png";

stage::ActionPtr changeImage(stage::Sprite* sprite, const char* image) {
    return stage::callFunc([sprite, image] { sprite->setImage(image); });
}

} // namespace

std::vector<std::string> Loading_Screen::pictures() {
    return {kSplashImage, kSplashFlickerImage, kBarImage};
}

bool Loading_Screen::init() {
    if (!OwnListenerLayer::init())
        return false;
    // Back is heard only after a second, and even then does nothing here.
    addOwnKeyListener(1.0f);
    addOwnTouchListener(false);
    enableEventDispatch();

    auto splash = stage::Sprite::create(kSplashImage);
    bgSprite = splash.get();
    bgSprite->setPosition({384, 512});
    addChild(splash);
    bgSprite->setGlobalZOrder(1);
    startFlicker();

    addProgressBar();
    leaveForTitleScreenLater();
    setScaleY(1.2f);
    return true;
}

// The first picture for 0.2 s, the second for 0.1 s, for as long as the screen lives.
void Loading_Screen::startFlicker() {
    bgSprite->runAction(stage::repeat(
        stage::sequence({stage::delay(0.2), changeImage(bgSprite, kSplashFlickerImage),
                         stage::delay(0.1), changeImage(bgSprite, kSplashImage)}),
        stage::Repeat::kForever));
}

// The bar grows from its left edge and is full when the screen leaves.
void Loading_Screen::addProgressBar() {
    auto bar = stage::ProgressBar::create(kBarImage);
    progressBar = bar.get();
    progressBar->setType(stage::ProgressBar::Type::Bar);
    progressBar->setMidpoint({0, 0.5f});
    progressBar->setBarChangeRate({1, 0});
    addChild(bar);
    progressBar->setPercentage(0);
    progressBar->setPosition({390, 494});
    progressBar->setGlobalZOrder(1);
    progressBar->runAction(stage::progressTo(kLoadingSeconds, 100));
}

void Loading_Screen::leaveForTitleScreenLater() {
    runAction(stage::sequence({stage::delay(kLoadingSeconds), stage::callFunc([this] {
                                   leaveTo([] { return MainScreen::createScene(); }, kFadeSeconds);
                               })}));
}

} // namespace shaadi
