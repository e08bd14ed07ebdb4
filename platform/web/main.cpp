// The web build of the game: the same game in a browser page. The page
// (index.html) has brought the first pack of assets into the virtual file
// system, the others stream in as the game goes; this installs the
// browser's services, the stand-in for the app's Java side, and starts the
// frame loop, then returns: the browser calls the frames from then on.
#include "app/GameApplication.h"
#include "backends/stb/StbFonts.h"
#include "backends/web/LocalStorageSettings.h"
#include "backends/web/WebAssetStream.h"
#include "backends/web/WebAudio.h"
#include "backends/web/WebImageLoader.h"
#include "backends/web/WebJs.h"
#include "backends/web/WebRuntime.h"
#include "backends/web/WebSystem.h"
#include "core/Log.h"
#include "core/Random.h"
#include "platform/javaside/JavaStandIn.h"
#include "platform/web/WebLookbook.h"
#include "runtime/Director.h"
#include "runtime/Transition.h"
#include "scene/ParticleFile.h"
#include "scenes/keepsakes/Keeping.h"
#include "scenes/menus/Loading_Screen.h"
#include "services/Language.h"
#include "services/Services.h"

#include <chrono>
#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// Everything the game needs for as long as the page is open.
struct WebGame {
    stage::AssetFolders assets{{SHAADI_WEB_ASSET_ROOT}};
    stage::WebAssetStream stream{assets};
    stage::WebImageLoader images{assets, stream};
    stage::WebAudio audio{assets, &stream};
    // The same XML text the desktop keeps in its settings file.
    stage::LocalStorageSettings settings{"ShaadiPrep/settings.xml"};
    stage::WebSystem system;
    stage::StbFonts fonts{SHAADI_WEB_FONT};
    // The app's Java side as the desktop's player gets it, the family
    // answers: no banner drawn, no full-screen ad, a rewarded video counts
    // as watched at once, and a grown-up is asked before a link opens (in a
    // new tab); the alert dialogs (the exit question) are shown and answered
    // by a touch, Escape dismisses them.
    shaadi::javaside::JavaStandIn java{shaadi::javaside::AdsMode::Family};
    std::unique_ptr<stage::Application> app;
    std::unique_ptr<stage::WebRuntime> runtime;
    // The kept looks, in the site's IndexedDB.
    shaadi::web::WebLookbook lookbook;
};

uint32_t seedFromClock() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

// The class name of the screen on show (during a fade, the one coming in),
// as the desktop's QA dump names it: for the browser test and the curious,
// as UTF8ToString(Module._shaadi_web_scene()) in the page's console.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shaadi_web_scene() {
    static std::string name;
    stage::Scene* scene = stage::Director::instance().runningScene();
    if (auto* fade = dynamic_cast<stage::TransitionFade*>(scene))
        scene = fade->incoming();
    name = scene && !scene->children().empty() ? scene->children().front()->typeName() : "";
    return name.c_str();
}

int main() {
    // The page outlives main(): the game is kept until the page goes.
    auto* game = new WebGame;
    stage::Services& s = stage::services();
    s.images = &game->images;
    s.audio = &game->audio;
    s.settings = &game->settings;
    s.system = &game->system;
    s.fonts = &game->fonts;
    stage::ParticleFile::setAssetFolders(game->assets);
    stage::Language::setWordsFolders(game->assets);
    const uint32_t seed = seedFromClock();
    stage::random().seed(seed);

    game->java.attach();
    game->java.gate().seed(seed);
    // The game opens on the splash, as on the desktop.
    game->app = shaadi::newGameProcess(&shaadi::Loading_Screen::createScene);
    game->runtime = stage::WebRuntime::create("#canvas");
    if (!game->runtime) {
        stage::log("the game cannot draw in this browser (see above)");
        stage_web_game_ended("This browser cannot show the game: it has no WebGL.");
        return 1;
    }
    game->runtime->attach(stage::Director::instance());
    shaadi::keepsakes::setFrameCapture([game] { return game->runtime->captureFrameLater(); });
    // A screen whose pictures are still on the way comes in once they are there.
    stage::Director::instance().setSceneGate([game] { return game->stream.sceneMayStart(); });
    game->runtime->setQuitHandler([game] { game->settings.flush(); });
    game->app->didFinishLaunching();
    game->runtime->start();
    return 0;
}
