// Quitting the game ends it cleanly: exit 0 and nothing reported, in a
// window and headless, also in the sanitizer build (where, started by hand,
// the game knows nothing of the tests' own lists).
#include "ShaadiProcess.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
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

// A second window on one settings file is refused with a clear message,
// while a scripted or headless run on it still plays (and merges its
// saves); the window opens once the first has gone. The first window is
// played here by the test's own hold on the window's claim.
TEST(Quit, ASecondWindowOnOneSettingsFileIsRefusedButScriptedRunsPlay) {
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() /
        ("shaadi-second-window-" + std::to_string(::getpid()) + ".xml");
    const std::string claim = settings.string() + ".window";
    const int fd = ::open(claim.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::vector<std::string> window = {"--frames", "30", "--settings", settings.string()};
    const shaadi_process::Outcome refused = shaadi_process::runArgs(window, -1, 120);
    EXPECT_EQ(refused.code, 2) << refused.output;
    EXPECT_NE(refused.output.find("already open in another window"), std::string::npos)
        << refused.output;
    const shaadi_process::Outcome headless = shaadi_process::runArgs(
        {"--headless", "--frames", "30", "--settings", settings.string()}, -1, 120);
    EXPECT_EQ(headless.code, 0) << headless.output;
    ::close(fd); // the first window has gone
    const shaadi_process::Outcome opened = shaadi_process::runArgs(window, -1, 120);
    EXPECT_EQ(opened.code, 0) << opened.output;
    for (const char* suffix : {"", ".lock", ".window"})
        std::filesystem::remove(settings.string() + suffix);
}

// Asked to quit by a signal (a log-out, `kill`), a run with no window ends
// as a closed window does, its progress saved, rather than ignore it until
// killed for good: SDL turns the signal into a quit event, which only a
// window's loop used to read.
TEST(Quit, AHeadlessRunEndsWhenAskedToQuitBySignal) {
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() /
        ("shaadi-quit-signal-" + std::to_string(::getpid()) + ".xml");
    // Random play cut short is no error, and no whole run either.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int code;
        const char* says;
    } runs[] = {
        {"headless, no end of its own", {"--headless", "--settings", settings.string()}, 0, ""},
        {"random play",
         {"--monkey", "100000000", "--settings", settings.string()},
         1,
         "events: the run stops there"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        std::filesystem::remove(settings);
        const shaadi_process::Outcome r = shaadi_process::runArgs(run.args, -1, 120, 3.0);
        EXPECT_EQ(r.code, run.code) << "-1: still running 120 s after SIGTERM, or killed\n"
                                    << r.output;
        EXPECT_NE(r.output.find(run.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("1 error"), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::exists(settings)) << r.output;
    }
    std::filesystem::remove(settings);
    std::filesystem::remove(settings.string() + ".lock");
}
