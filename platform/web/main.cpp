// The web build of the game: the same game in a browser page. The page
// (index.html) has brought the first pack of assets into the virtual file
// system, the others stream in as the game goes; this installs the
// browser's services, the stand-in for the app's Java side, and starts the
// frame loop (in a language with a pack of its own, once that pack and the
// text shaper in it are there), then returns: the browser calls the frames
// from then on.
#include "app/GameApplication.h"
#include "app/GameLanguage.h"
#include "backends/stb/StbFonts.h"
#include "backends/web/LocalStorageSettings.h"
#include "backends/web/WasmShaper.h"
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
#include <cstdio>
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
    // The Devanagari face and its shaper come with the Hindi pack.
    stage::StbFonts fonts{SHAADI_WEB_FONT, SHAADI_WEB_DEVANAGARI_FONT,
                          std::make_unique<stage::WasmShaper>()};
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

// The invitation's lettering comes with the title's pack, in /fonts by the
// names Debian gives the files.
void findCardFaces(stage::StbFonts& fonts) {
    for (stage::FontFace face :
         {stage::FontFace::SansOblique, stage::FontFace::Serif, stage::FontFace::SerifItalic}) {
        const std::string installed = stage::installedFontFile(face);
        fonts.setFaceFile(face, std::string(SHAADI_WEB_FONT_FOLDER) +
                                    installed.substr(installed.rfind('/')));
    }
}

uint32_t seedFromClock() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

WebGame* theGame = nullptr;

std::string browserLanguages() {
    char list[512] = {};
    stage_web_languages(list, sizeof list);
    return list;
}

// A file of the language's own pack: once it is there, so are the
// language's pictures, its words, its font and the text shaper.
std::string fileOfLanguagePack(const std::string& code) {
    return std::string(SHAADI_WEB_ASSET_ROOT) + "/" + code + "/index.txt";
}

// The page's own lines follow the game's language; the page keeps the
// player's choice where it reads it before the game runs at its next start
// (the game's settings are the game's to read).
EM_JS(void, shaadi_web_tell_page_language, (const char* inForce, const char* chosen), {
    if (Module.onLanguage)
        Module.onLanguage(UTF8ToString(inForce), UTF8ToString(chosen));
});

void tellPageTheLanguage() {
    shaadi_web_tell_page_language(stage::Language::current().c_str(),
                                  shaadi::storedLanguage().c_str());
}

// A language chosen in the game whose pack has not come yet is fetched, and
// the page then starts again in it: every picture and word of the screens
// on show was looked up before it was there.
void fetchChosenLanguage(const std::string& code) {
    tellPageTheLanguage();
    if (code != stage::Language::kDefault)
        stage_packs_reload_with(fileOfLanguagePack(code).c_str());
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

// The grown-ups' gate while it is open, as the desktop's QA dump shows it
// (the numbers asked among them), or null: for the browser test, which
// answers it as a grown-up would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shaadi_web_gate() {
    static std::string json;
    json = theGame ? theGame->java.gate().describe().dump() : "null";
    return json.c_str();
}

// The glyphs of one line of text as the game's fonts set it, from left to
// right, as JSON ([["hadeva", x, y], ...], in pixels at 48 points): for the
// browser test, once the language's pack has brought its font.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shaadi_web_shape(const char* text) {
    static std::string json;
    json = "[";
    for (const auto& glyph : theGame->fonts.layOut(text ? text : "", 48)) {
        char place[64];
        std::snprintf(place, sizeof place, ",%.2f,%.2f]", glyph.x, glyph.y);
        json += (json.size() > 1 ? ",[\"" : "[\"") + glyph.name + "\"" + place;
    }
    json += "]";
    return json.c_str();
}

// Once the language's pack is there: its shaper, then the rest of the start.
extern "C" EMSCRIPTEN_KEEPALIVE void shaadi_web_language_arrived() {
    stage_shaper_load(SHAADI_WEB_SHAPER, "shaadi_web_launch");
}

// The rest of the start, once the language's pack and shaper are there.
extern "C" EMSCRIPTEN_KEEPALIVE void shaadi_web_launch() {
    WebGame* game = theGame;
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
        return;
    }
    game->runtime->attach(stage::Director::instance());
    shaadi::keepsakes::setFrameCapture([game] { return game->runtime->captureFrameLater(); });
    // A screen whose pictures are still on the way comes in once they are there.
    stage::Director::instance().setSceneGate([game] { return game->stream.sceneMayStart(); });
    game->runtime->setQuitHandler([game] { game->settings.flush(); });
    game->app->didFinishLaunching();
    game->runtime->start();
}

int main() {
    // The page outlives main(): the game is kept until the page goes.
    theGame = new WebGame;
    WebGame* game = theGame;
    stage::Services& s = stage::services();
    s.images = &game->images;
    s.audio = &game->audio;
    s.settings = &game->settings;
    s.system = &game->system;
    findCardFaces(game->fonts);
    s.fonts = &game->fonts;
    stage::ParticleFile::setAssetFolders(game->assets);
    stage::Language::setWordsFolders(game->assets);
    // The browser's languages stand for the system's; a choice stored in
    // the game wins over them.
    shaadi::setLanguageRequest({"", shaadi::firstGameLanguage(browserLanguages())});
    shaadi::setWhenLanguageChosen(fetchChosenLanguage);
    const std::string language = shaadi::settleLanguage();
    tellPageTheLanguage();
    if (stage::Language::isDefault())
        shaadi_web_launch();
    else
        stage_packs_then(fileOfLanguagePack(language).c_str(), "shaadi_web_language_arrived");
    return 0;
}
