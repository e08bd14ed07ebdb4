#include "platform/desktop/Launch.h"

#include "app/guidance/IdleHint.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlImageLoader.h"
#include "backends/sdl/SdlRuntime.h"
#include "backends/sdl/SdlSystem.h"
#include "backends/xmlprefs/FileSettings.h"
#include "core/Log.h"
#include "core/Random.h"
#include "platform/desktop/FrameStats.h"
#include "runtime/Director.h"
#include "scene/ParticleSystem.h"
#include "services/Services.h"
#include "testing/Harness.h"
#include "testing/Script.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>

namespace shaadi::desktop {
namespace {

std::filesystem::path defaultSettingsFile() {
    std::filesystem::path file = "settings.xml";
    if (char* pref = SDL_GetPrefPath("ShaadiPrep", "ShaadiPrep")) {
        file = std::filesystem::path(pref) / "settings.xml";
        SDL_free(pref);
    }
    return file;
}

uint32_t seedFrom(const Options& o) {
    if (o.seed)
        return *o.seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int runHeadless(const Options& o, const std::filesystem::path& assets) {
    // The real SDL paths, with no display and no sound device needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    stage::testing::HarnessOptions ho;
    ho.assetFolders = {assets};
    ho.settingsFile = o.settings.empty() ? defaultSettingsFile() : o.settings;
    ho.seed = seedFrom(o);
    ho.window = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    ho.sdlAudio = true;
    ho.gpu = true;
    ho.drawEveryFrame = o.draw;
    stage::testing::Harness harness(ho);
    FrameStats stats;
    harness.boot([ads = o.ads, &stats] {
        stats.attach(stage::Director::instance());
        return makeGameApplication(ads);
    });
    int code = 0;
    if (!o.script.empty()) {
        code = stage::testing::ScriptRunner(harness).runFile(o.script);
    } else if (o.frames) {
        harness.frames(static_cast<int>(*o.frames));
    } else {
        while (!stage::Director::instance().hasEnded())
            harness.frames(1);
    }
    if (!o.stats.empty())
        stats.write(o.stats);
    return code;
}

// The game in a real window, paced by the display.
int runWindow(const Options& o, const std::filesystem::path& assets) {
    stage::SdlImageLoader images(stage::AssetFolders({assets}));
    stage::SdlAudio audio(stage::AssetFolders({assets}));
    stage::FileSettings settings(o.settings.empty() ? defaultSettingsFile() : o.settings);
    stage::SdlSystem system(true);
    stage::ParticleSystem::setAssetFolders(stage::AssetFolders({assets}));
    stage::SdlFonts fonts;
    stage::Services& s = stage::services();
    s.images = &images;
    s.audio = &audio;
    s.settings = &settings;
    s.system = &system;
    s.fonts = &fonts;
    stage::random().seed(seedFrom(o));

    std::unique_ptr<stage::Application> app = makeGameApplication(o.ads);
    stage::SdlRuntimeOptions ro;
    ro.width = o.windowWidth;
    ro.height = o.windowHeight;
    ro.surface = app->surfaceAttributes();
    auto runtime = stage::SdlRuntime::create(ro);
    if (!runtime) {
        stage::log("the game cannot open its window (see above); try --headless");
        s = stage::Services{};
        return 1;
    }
    runtime->attach(stage::Director::instance());
    FrameStats stats;
    stats.attach(stage::Director::instance());
    runtime->setQuitHandler([&settings] { settings.flush(); });
    app->didFinishLaunching();
    runtime->run(o.frames ? static_cast<uint64_t>(*o.frames) : 0);
    settings.flush();
    if (!o.stats.empty())
        stats.write(o.stats);
    app.reset();
    stage::Director::reset();
    runtime.reset();
    s = stage::Services{};
    return 0;
}

} // namespace

std::filesystem::path findAssets(const Options& o, const char* argv0, const char* buildAssetDir) {
    if (!o.assets.empty())
        return o.assets;
    std::error_code ec;
    const auto beside = std::filesystem::absolute(argv0, ec).parent_path() / "assets";
    if (!ec && std::filesystem::is_directory(beside / "."))
        return beside;
    return buildAssetDir;
}

int run(const Options& o, const char* argv0, const char* buildAssetDir) {
    const auto assets = findAssets(o, argv0, buildAssetDir);
    if (!std::filesystem::is_directory(assets)) {
        stage::log("the asset folder '%s' does not exist", assets.string().c_str());
        return 2;
    }
    // A script plays what it was written against: no hand appears in it.
    guidance::allowHintsThisRun(!o.noHints && o.script.empty());
    if (o.headless || !o.script.empty())
        return runHeadless(o, assets);
    return runWindow(o, assets);
}

} // namespace shaadi::desktop
