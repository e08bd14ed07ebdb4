#include "scenes/menus/MainScreen.h"

#include "actions/Actions.h"
#include "app/Bridge.h"
#include "app/GameState.h"
#include "app/GrownUps.h"
#include "app/GrownUpsChoices.h"
#include "app/Helpers.h"
#include "app/Particles.h"
#include "app/mechanics/Layout.h"
#include "runtime/Director.h"
#include "scenes/keepsakes/LookbookScreen.h"
#include "scenes/menus/GrownUpsCorner.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/WebPoster.h"
#include "scenes/menus/moregame.h"
#include "services/Audio.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace shaadi {

namespace {

constexpr const char* kMusic = "BackGroundSound.mp3";
constexpr const char* kSoundOnImage = "MS_Sound-on.png";
constexpr const char* kSoundOffImage = "MS_Sound-off.png";
constexpr const char* kBackgroundParticles = "bgparttttt.plist";
constexpr const char* kScaleFirstTimeKey = "ScaleFirstTime";

stage::Audio* audio() {
    return stage::services().audio;
}

// Adds a finished layer of the title screen the way the screen holds it:
// its own init, then a child at z-order 0. A layer whose init fails is left out.
template <class LayerType> void addOwnLayer(stage::Node* parent) {
    auto layer = stage::RefPtr<LayerType>::adopt(new LayerType());
    if (layer->init())
        parent->addChild(layer, 0);
}

} // namespace

bool MainScreen::init() {
    if (!SceneBase::init())
        return false;
    ismainscreen = true;
    audio()->playMusic(kMusic, true);
    registerListeners();

    bgSprite = createSprite(this, "MS_Bg.png", centre, 0, 1.0f, 1.0f);
    setStatic(true); // the background and what stays still on it are kept drawn
    addCrossPromotionLayers();
    create_playarea();
    squeezeForTallScreen();
    schedule([this](float dt) { ScaleFirstTime(dt); }, kScaleFirstTimeKey);
    return true;
}

void MainScreen::addCrossPromotionLayers() {
    addOwnLayer<moregame>(this);
    addOwnLayer<WebPoster>(this);
}

WebPoster* MainScreen::poster() {
    for (const auto& child : children())
        if (auto* poster = dynamic_cast<WebPoster*>(child.get()))
            return poster;
    return nullptr;
}

void MainScreen::showPosterAsOn(bool posterWasUp) {
    if (WebPoster* fresh = poster(); fresh && !posterWasUp)
        fresh->removeFromParent();
}

void MainScreen::create_playarea() {
    for (stage::Vec2 at : {stage::Vec2{384, 762}, stage::Vec2{384, 262}}) {
        auto particles = shaadi::makeParticleEffect(kBackgroundParticles);
        addChild(particles, 0);
        particles->setPosition(at);
    }

    // The title grows from nothing; the play and sound buttons wait off the
    // right edge to fly in; rate-us and more-apps are kept far outside the
    // picture: never seen, never touched.
    const float titleY = 780.0f + static_cast<float>(i5_Height);
    const NodeRow<MainScreen> rows[] = {
        {&MainScreen::titleSprite, "MS_Title1.png", {384, titleY}, 0, {0, 0}},
        {&MainScreen::playButton, "MS_Play.png", {767, 253}},
        {&MainScreen::soundButton, Music ? kSoundOnImage : kSoundOffImage, {738, 456}},
        {&MainScreen::rateButton, "MS_rate-us.png", {4695, 458}},
        {&MainScreen::moreAppsButton, "MS_more-apps.png", {4561, 592}},
        // Still, small and in the top corner: out of a child's way, there for a grown-up.
        {&MainScreen::cornerButton, kCornerButtonImage, kCornerButtonAt},
    };
    placeNodes(this, this, rows);
    animateTitle();

    flyInButton(playButton, {367, 293});
    playButton->runAction(stage::repeatForever(
        stage::sequence({stage::rotateTo(1.0, 15), stage::rotateTo(1.0, -15),
                         stage::scaleTo(0, 0.0f), stage::easeBackOut(stage::scaleTo(0.8, 1.0f))})));

    flyInButton(soundButton, {338, 496});
    soundButton->runAction(
        stage::repeatForever(stage::sequence({stage::rotateTo(1.5, -5), stage::rotateTo(1.5, 5)})));

    addLookbookButton(this, {560, 500}, MainScreen::createScene, kTitleLookbookButtonImage);
}

// The title appears at full size at once after 0.4 s, then sways for ever.
void MainScreen::animateTitle() {
    auto appear =
        stage::easeBackOut(stage::sequence({stage::scaleTo(0, 1.0f), stage::rotateBy(0, 360)}));
    auto sway = stage::repeat(stage::sequence({stage::rotateTo(2.0, 3), stage::rotateTo(2.0, -3)}),
                              stage::Repeat::kForever);
    titleSprite->runAction(stage::sequence({stage::delay(0.4), appear, sway}));
}

void MainScreen::flyInButton(stage::Sprite* button, stage::Vec2 target) {
    button->runAction(
        stage::sequence({stage::delay(0.6), stage::easeBackOut(stage::moveTo(0.5, target))}));
}

void MainScreen::ScaleFirstTime(float) {
    stage::Scene* running = stage::Director::instance().runningScene();
    if (!running)
        return;
    stage::Settings* s = stage::services().settings;
    s->setFloat(shaadi::kAdScaleRatio, kBannerRoomScale);
    s->flush();
    running->setScaleY(kBannerRoomScale);
    unschedule(kScaleFirstTimeKey);
}

void MainScreen::ExitGame() {
    if (isPopupTap)
        stage::Director::instance().end();
}

bool MainScreen::onTouchBegan(stage::Touch&) {
    if (playButton->boundingBox().contains(touchPoint))
        play();
    else if (soundButton->boundingBox().contains(touchPoint))
        toggleSound();
    else if (cornerButton->boundingBox().contains(touchPoint))
        askForTheCorner();
    return true;
}

// The corner covers the title screen, which stays as it is beneath it.
void MainScreen::askForTheCorner() {
    TapSound();
    stage::RefPtr<MainScreen> self(this);
    askGrownUps(GrownUpsPurpose::Corner, [self] {
        if (self->isRunning())
            GrownUpsCorner::openOver(self.get());
    });
}

void MainScreen::play() {
    TapSound();
    TapEffect(playButton);
    setParticle(this, playButton->position(), false);
    leaveTo([] { return LevelScreen::createScene(); }, 1.0, kPlayDelay);
}

// The tap is heard when switching off and silent when switching on, as the
// volumes change after it.
void MainScreen::toggleSound() {
    TapSound();
    TapEffect(soundButton);
    Touch_Method(kSoundToggleGate);
    Music = !Music;
    applySoundChoices();
    soundButton->setImage(Music ? kSoundOnImage : kSoundOffImage);
}

// Back asks first; the screen keeps running and listening meanwhile.
void MainScreen::onBackKey() {
    NativeAlert::showWithCallback("Alert", "Are you sure you want exit?", "NO", "YES", "", 0,
                                  [](int, NativeAlert::ButtonType) { MainScreen::ExitGame(); });
}

} // namespace shaadi
