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
