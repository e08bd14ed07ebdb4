#include "platform/desktop/Launch.h"

#include "core/Log.h"
#include "core/Random.h"
#include "runtime/Director.h"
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
    stage::testing::Harness harness(ho);
    harness.boot(makeGameApplication);
    int code = 0;
    if (!o.script.empty()) {
        stage::testing::ScriptRunner runner(harness);
        code = runner.runFile(o.script);
    } else if (o.frames) {
        harness.frames(static_cast<int>(*o.frames));
    } else {
        while (!stage::Director::instance().hasEnded())
            harness.frames(1);
    }
    return code;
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
    if (o.headless || !o.script.empty())
        return runHeadless(o, assets);
    return runHeadless(o, assets); // the window arrives with the SDL runtime
}

} // namespace shaadi::desktop
