// The window draws only what changed since the frame on show, over the
// window's own pixels where it keeps them or else into a kept frame, and
// nothing at all when nothing changed. Played through every screen, every
// frame it shows must be the pixels of the same frame drawn whole, both ways.
#include "app/guidance/IdleHint.h"
#include "backends/sdl/SdlRuntime.h"
#include "platform/desktop/Launch.h"
#include "qa/Harness.h"
#include "qa/Script.h"
#include "render/FrameKeeper.h"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The suite's walk through all eight activities, with time at each screen
// for its idle hint to come and go, and strokes on the painting screens.
std::string walkWithHintsAndStrokes() {
    std::ifstream walk(std::string(SHAADI_TEST_FIXTURE_DIR) +
                       "/../../bench/walk/all-activities.txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(walk, line)) {
        out << line << "\n";
        if (line.rfind("#= ", 0) != 0)
            continue;
        out << "wait 7.5\n"; // the idle hint's hand shows and moves
        const std::string name = line.substr(3, line.find_first_of(" \t", 3) - 3);
        if (name == "mehndi" || name == "haldi" || name == "spa" || name == "bride")
            out << "drag 200 500 560 620 30\ndrag 560 300 220 700 12\nwait 1\n";
        if (name == "title")
            out << "tap 100 100\nwait 0.5\n"; // a tap on nothing: its sparkle
    }
    return out.str();
}

// How the changes reach the screen: over the window's pixels (SDL's
// offscreen window keeps them, as an X11 window with Mesa's sub-buffer copy
// does), or through a kept frame (the web, a GLX without it).
struct ShownWay {
    const char* name;
    bool overWindowPixels;
};

void PrintTo(const ShownWay& way, std::ostream* out) {
    *out << way.name;
}

class FramePixels : public ::testing::TestWithParam<ShownWay> {};

} // namespace

TEST_P(FramePixels, EveryFrameOfAWalkThroughEveryScreenShowsTheWholeRedrawsPixels) {
    stage::qa::HarnessOptions o;
    o.assetFolders = {SHAADI_TEST_ASSET_DIR};
    o.settingsFile = std::filesystem::temp_directory_path() /
                     ("shaadi-frame-pixels-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::remove(o.settingsFile);
    o.gpu = true;
    o.drawEveryFrame = true;
    o.window = {270, 480}; // small, so reading every frame back stays quick
    shaadi::guidance::allowHintsThisRun(true);
    stage::qa::Harness harness(o);
    harness.boot([&o] {
        return shaadi::desktop::makeGameApplication(shaadi::javaside::AdsMode::Simulated, o.seed);
    });
    ASSERT_TRUE(harness.runtime()) << "no GL renderer under SDL's offscreen driver";
    stage::FrameKeeper& keeper = harness.runtime()->frameKeeper();
    keeper.setCheckEveryFrame(true);
    keeper.setWindowPixelsUsed(GetParam().overWindowPixels);
    ASSERT_TRUE(harness.runtime()->renderer().keepsWindowPixels());

    // The walk in two halves, the window made wider (bars beside the frame)
    // in between.
    const std::string walk = walkWithHintsAndStrokes();
    const size_t half = walk.find("#= mehndi\n");
    ASSERT_NE(half, std::string::npos);
    std::istringstream first(walk.substr(0, half)), second(walk.substr(half));
    EXPECT_EQ(stage::qa::ScriptRunner(harness).run(first), stage::qa::ScriptRunner::kOk);
    SDL_SetWindowSize(harness.runtime()->window(), 360, 480);
    harness.runtime()->pumpEvents();
    EXPECT_EQ(stage::qa::ScriptRunner(harness).run(second), stage::qa::ScriptRunner::kOk);
    std::filesystem::remove(o.settingsFile);

    const stage::FrameKeeper::Counts& c = keeper.counts();
    EXPECT_EQ(c.mismatched, 0u) << "first at frame " << c.firstMismatch << ", " << c.pixelsOff
                                << " pixels off in all";
    // The walk took every way a frame can be shown.
    EXPECT_GT(c.unchanged, 600u);
    EXPECT_GT(c.partial, 300u);
    EXPECT_GT(c.whole, 100u);
    for (const std::string& line : harness.missingAssets())
        ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Shown, FramePixels,
                         ::testing::Values(ShownWay{"OverTheWindowsPixels", true},
                                           ShownWay{"ThroughAKeptFrame", false}),
                         [](const auto& info) { return std::string(info.param.name); });
