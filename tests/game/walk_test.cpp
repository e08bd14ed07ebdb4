// The documented QA walk into the spa, played by the real executable.
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs the game headless through the shell with a fixed seed, gathers its output and judges the
// walk by exit status alone.
TEST(Walk, TheDocumentedWalkReachesTheSpa) {
    // The process id keeps concurrent runs from sharing a settings file.
    const auto settings = std::filesystem::temp_directory_path() /
                          ("shaadi-walk-" + std::to_string(::getpid()) + ".xml");
    const std::string cmd = std::string(SHAADI_TEST_BINARY_DIR) +
                            "/shaadi --headless --seed 1 --assets " + SHAADI_TEST_ASSET_DIR +
                            " --settings " + settings.string() + " --script " +
                            SHAADI_TEST_FIXTURE_DIR + "/../../docs/scripts/walk-to-spa.txt 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    // Drains the pipe before pclose waits, and rejoins lines longer than 511 characters.
    while (fgets(buf.data(), buf.size(), p))
        output += buf.data();
    const int status = pclose(p);
    std::filesystem::remove(settings);
    // WEXITSTATUS means something only after a normal exit, hence WIFEXITED first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}
