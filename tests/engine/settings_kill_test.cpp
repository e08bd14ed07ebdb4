// A player's phone can die at any moment, also while the game saves. A child
// process that saves in a loop is killed (SIGKILL) at random moments; after
// each kill the file must parse, strictly, and hold the values of one whole
// save: the last one the child finished, or the one it was making.
//
// ./check runs 300 kills; SHAADI_KILL_TRIALS=1000 (or any number) runs more:
//   SHAADI_KILL_TRIALS=1000 ./build-check/tests/settings_process_tests --gtest_filter='*Kill*'
#include "SettingsFileTest.h"
#include "backends/xmlprefs/FileSettings.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace settings_test;
using stage::FileSettings;

int killTrials() {
    const char* asked = std::getenv("SHAADI_KILL_TRIALS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 300;
}

// Every value of one save follows from its round, so a file mixing two
// saves, or holding half of one, shows.
void writeRound(FileSettings& s, int round) {
    s.setInt("round", round);
    s.setInt("coins", round * 7);
    s.setFloat("ratio", static_cast<float>(round) / 4);
    s.setBool("odd", round % 2 == 1);
    s.setBool("isVideoAdShow8", true);
}

std::string roundMismatch(const FileSettings& s) {
    const int round = s.getInt("round");
    if (s.getInt("coins") != round * 7 || s.getFloat("ratio") != static_cast<float>(round) / 4 ||
        s.getBool("odd") != (round % 2 == 1) || !s.getBool("isVideoAdShow8"))
        return "the values of round " + std::to_string(round) + " are mixed";
    return "";
}

// The child: saves round after round, reporting each finished one.
[[noreturn]] void saveForever(const std::filesystem::path& file, int report) {
    FileSettings s(file);
    for (int round = s.getInt("round") + 1;; ++round) {
        writeRound(s, round);
        s.flush();
        if (::write(report, &round, sizeof round) != sizeof round)
            ::_exit(1);
    }
}

TEST_F(FileSettingsTest, AKillAtAnyMomentLeavesTheOldSaveOrTheNewOne) {
    {
        FileSettings s(file);
        writeRound(s, 0);
    }
    std::mt19937 rng(15);
    int known = 0; // the round the file is known to hold
    int mid = 0, beforeAnySave = 0, temporaryLeft = 0;
    const int trials = killTrials();
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial + 1));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            saveForever(file, channel[1]);
        }
        ::close(channel[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
        int reported = known, round = 0;
        while (::read(channel[0], &round, sizeof round) == sizeof round)
            reported = round;
        ::close(channel[0]);

        for (const auto& entry : std::filesystem::directory_iterator(folder))
            temporaryLeft += entry.path().filename().string().rfind("shaadi.xml.tmp-", 0) == 0;
        const std::string bytes = readBytes(file);
        ASSERT_EQ(strictXmlError(bytes), "") << bytes;
        LogCapture log;
        FileSettings s(file);
        ASSERT_FALSE(log.contains("cannot be parsed")) << log.all();
        ASSERT_EQ(roundMismatch(s), "") << bytes;
        const int found = s.getInt("round");
        // The save in the making may have been renamed into place before
        // the child could report it.
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "found round " << found << ", last reported " << reported;
        mid += found == reported + 1;
        beforeAnySave += found == known;
        known = found;
    }
    std::printf("%d kills: %d left a temporary file, %d came after a save was renamed into place "
                "and before it was reported, %d before the child's first save; the file held "
                "round %d at the end\n",
                trials, temporaryLeft, mid, beforeAnySave, known);
}

} // namespace
