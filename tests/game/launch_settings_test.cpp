// The player's settings while the window launches: the launch's flushes
// wait for the first frames, and nothing they would have written is lost.
#include "ShaadiProcess.h"
#include "platform/desktop/LaunchSettings.h"
#include "services/MemorySettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using shaadi::desktop::LaunchSettings;

// The settings wrapper passes values to its store at once but holds flushes back until it is let
// go or destroyed. Two tests watch this by counting the flushes that reach a store in memory. The
// last runs the game as a process of its own and reads the settings file it leaves behind.
TEST(LaunchSettings, FlushesAskedForAtLaunchAreMadeOnceWhenLetGoAndThenAtOnce) {
    stage::MemorySettings store;
    LaunchSettings launch(store);
    launch.setInt("PosterNo", 0);
    launch.flush();
    launch.setFloat("AdScaleRatio", 1.0f);
    launch.flush();
    EXPECT_EQ(store.flushCount(), 0) << "nothing reaches the disk before the first frames";
    // The fallback of 7 differs from the 0 written, so a 0 here can only have come from the store.
    EXPECT_EQ(store.getInt("PosterNo", 7), 0) << "values are written through at once";
    EXPECT_EQ(launch.getFloat("AdScaleRatio", 0.0f), 1.0f);
    EXPECT_EQ(launch.entries().size(), 2u);

    launch.letGo();
    EXPECT_EQ(store.flushCount(), 1) << "the flushes asked for while waiting, made once";
    // Letting go a second time finds no flush waiting, so the count stays at 1.
    launch.letGo();
    EXPECT_EQ(store.flushCount(), 1);
    launch.setBool("isAdLoaded", true);
    launch.flush();
    EXPECT_EQ(store.flushCount(), 2) << "after the first frames a flush goes through at once";
}

TEST(LaunchSettings, AFlushStillWaitingWhenTheGameEndsIsMadeAndNoneIsMadeUnasked) {
    // The stores are declared outside the inner block so that their counts can be read after the
    // wrappers are destroyed.
    stage::MemorySettings asked, unasked;
    {
        // This one is never let go: its waiting flush is made as it is destroyed.
        LaunchSettings launch(asked);
        launch.setInt("PosterNo", 0);
        launch.flush();
        LaunchSettings quiet(unasked);
        quiet.setInt("PosterNo", 0);
        // A value was set but no flush asked for, so neither letting go nor the end of the block
        // makes one.
        quiet.letGo();
    }
    EXPECT_EQ(asked.flushCount(), 1);
    EXPECT_EQ(unasked.flushCount(), 0);
}

// A file that cannot be opened reads as empty text, which fails the searches below.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real launch in a window: whether the run ends before its first frames
// are all shown or after, the settings file holds what the launch wrote.
TEST(LaunchSettings, TheWindowsLaunchWritesReachTheFileWhenTheRunEndsEarlyOrLate) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shaadi-launch-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* frames : {"1", "30"}) {
        SCOPED_TRACE(std::string("--frames ") + frames);
        const auto file = dir / (std::string("settings-") + frames + ".xml");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the game starts. It begins with 3 and 0.5, so the 0 and 1 looked for below must come
        // from the run.
        std::ofstream(file) << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
                               "<map>\n    <int name=\"PosterNo\" value=\"3\" />\n"
                               "    <float name=\"AdScaleRatio\" value=\"0.5\" />\n</map>\n";
        const auto r = shaadi_process::runArgs({"--frames", frames, "--settings", file.string()});
        ASSERT_EQ(r.code, 0) << r.output;
        const std::string text = readText(file);
        EXPECT_NE(text.find("<int name=\"PosterNo\" value=\"0\" />"), std::string::npos) << text;
        EXPECT_NE(text.find("<float name=\"AdScaleRatio\" value=\"1\" />"), std::string::npos)
            << text;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
