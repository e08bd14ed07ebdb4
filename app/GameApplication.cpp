/*
 * Sets up the game at launch and passes pausing and resuming on to the director and the audio.
 * didFinishLaunching prepares the view, the stored settings and the hooks first and starts the
 * scene last, so the first scene finds them all in place. The application keeps a factory instead
 * of a scene, and calls it only at that last step.
 */
#include "app/GameApplication.h"

#include "app/Bridge.h"
#include "app/GameLanguage.h"
#include "app/GameState.h"
#include "app/GrownUpsChoices.h"
#include "app/ReducedMotion.h"
#include "runtime/Director.h"
#include "services/Audio.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace shaadi {

namespace {

stage::Director& director() {
    return stage::Director::instance();
}

// At every change of the running scene: the scene leaving shows at full
// height, the one coming in at the stored banner-room ratio.
void installBannerRoomScale() {
    // The ratio is read at each switch, not captured here, so a newly stored value counts from the
    // next scene on. With 0.9 stored, the incoming scene gets 0.9 and the outgoing one 1. Either
    // scene may be null and is then skipped.
    director().setSceneSwitchHook([](stage::Scene* outgoing, stage::Scene* incoming) {
        if (outgoing)
            outgoing->setScaleY(1.0f);
        if (incoming) {
            incoming->setScaleY(stage::services().settings->getFloat(shaadi::kAdScaleRatio));
        }
    });
}

// Settings the Java side reads, fresh on every launch.
void resetLaunchSettings() {
    stage::Settings* s = stage::services().settings;
    s->setInt(shaadi::kPosterNo, 0);
    s->flush();
    s->setFloat(shaadi::kAdScaleRatio, 1.0f);
    s->flush();
    s->setBool(shaadi::kIsAdLoaded, false);
    s->flush();
}

} // namespace

GameApplication::GameApplication(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

GameApplication::~GameApplication() = default;

stage::SurfaceAttributes GameApplication::surfaceAttributes() const {
    stage::SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisamplingCount = 0;
    return a;
}

bool GameApplication::didFinishLaunching() {
    stage::Director& d = director();
    // A view that already exists is kept, so a launch on top of it does not create a second one.
    if (!d.hasView())
        d.createView(shaadi::kWindowTitle);
    shaadi::applyTallScreenLayout();
    d.setDisplayStats(false);
    d.setAnimationInterval(1.0 / 60);
    d.setDesignResolution({768, 1024});
    shaadi::clearBrideLook();
    shaadi::settleLanguage();
    CommonClass::showAd();
    // Has to run before the first scene does: the scene-switch hook reads the ratio written here,
    // and one left over from the last run would squeeze the opening screen.
    resetLaunchSettings();
    applyGrownUpsChoicesAtLaunch();
    installReducedMotion();
    installBannerRoomScale();
    d.runWithScene(firstScene_());
    return true;
}

void GameApplication::didEnterBackground() {
    director().pause();
    stage::Audio* audio = stage::services().audio;
    audio->pauseMusic();
    audio->pauseAllEffects();
}

void GameApplication::willEnterForeground() {
    director().resume();
    stage::Audio* audio = stage::services().audio;
    audio->resumeMusic();
    audio->resumeAllEffects();
}

GameApplication& startNativeLibrary(SceneFactory firstScene) {
    static std::unique_ptr<GameApplication> app;
    // Destroys the old application before the new one is built; a plain assignment would have both
    // alive for a moment. References returned by an earlier call dangle from here on.
    app.reset();
    app = std::make_unique<GameApplication>(std::move(firstScene));
    return *app;
}

std::unique_ptr<GameApplication> newGameProcess(SceneFactory firstScene) {
    // The shared variables go back before the application exists. startNativeLibrary does not do
    // this, so there they keep their values across a second start.
    resetSharedStateToProcessStart();
    return std::make_unique<GameApplication>(std::move(firstScene));
}

} // namespace shaadi
