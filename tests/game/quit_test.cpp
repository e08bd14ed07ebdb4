// Quitting the game ends it cleanly: exit 0 and nothing reported, in a
// window and headless, also in the sanitizer build (where, started by hand,
// the game knows nothing of the tests' own lists).
#include "ShaadiProcess.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(Quit, TheGameEndsWithExitZeroAndNothingReported) {
    const std::filesystem::path settings = std::filesystem::temp_directory_path() /
                                           ("shaadi-quit-" + std::to_string(::getpid()) + ".xml");
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "in a window");
        std::vector<std::string> args = {"--frames", "30", "--settings", settings.string()};
        if (headless)
            args.insert(args.begin(), "--headless");
        const shaadi_process::Outcome r = shaadi_process::runArgs(args);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    }
    std::filesystem::remove(settings);
    std::filesystem::remove(settings.string() + ".lock");
}

// The sound device is closed on a thread of its own, which SDL's own quit
// at the end once raced (closing the device from two threads, both waiting
// on its audio thread, one quit in three or so): every quit in a window
// ends, and ends well.
TEST(Quit, AWindowQuitsEveryTimeWhileItsSoundDeviceCloses) {
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() /
        ("shaadi-quit-window-" + std::to_string(::getpid()) + ".xml");
    for (int attempt = 1; attempt <= 8; ++attempt) {
        SCOPED_TRACE("quit " + std::to_string(attempt));
        const shaadi_process::Outcome r =
            shaadi_process::runArgs({"--frames", "60", "--settings", settings.string()}, -1, 120);
        ASSERT_EQ(r.code, 0) << "-1: still running after 120 s, or killed\n" << r.output;
    }
    std::filesystem::remove(settings);
    std::filesystem::remove(settings.string() + ".lock");
}
