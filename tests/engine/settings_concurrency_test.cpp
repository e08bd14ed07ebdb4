// Two copies of the game on one settings file (two windows, or a window and
// a scripted run): several processes save to one file at once, for a few
// seconds, while another reads it. No save fails, no read finds the file
// partial or empty, and no copy's save erases what another one saved.
//
// SHAADI_CONCURRENCY_SECONDS=60 (or any number) plays longer:
//   SHAADI_CONCURRENCY_SECONDS=60 ./build-check/tests/settings_process_tests
//   --gtest_filter='*Copies*'
#include "SettingsFileTest.h"
#include "backends/xmlprefs/FileSettings.h"

#include <chrono>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace settings_test;
using stage::FileSettings;

std::chrono::steady_clock::duration playTime() {
    const char* asked = std::getenv("SHAADI_CONCURRENCY_SECONDS");
    const double seconds = asked ? std::atof(asked) : 0;
    return std::chrono::milliseconds(static_cast<int>((seconds > 0 ? seconds : 3) * 1000));
}

// What one process reports when its time is up.
struct Report {
    int saves = 0;       // the saves it finished; its own counter holds this
    int failedSaves = 0; // log lines of saves that did not go through
    int badReads = 0;    // reads that found the file empty, partial or not strict XML
    int firstBadSize = -1;
};

// How a copy of the game holds the file: a window keeps one store for the
// whole session; a scripted run reads the file afresh at every launch.
enum class Copy { window, launches, reader };

Report play(const fs::path& file, int id, Copy copy, std::chrono::steady_clock::time_point end) {
    Report report;
    stage::setLogToStderr(false); // thousands of launches; the listener counts what matters
    LogCapture log;
    const std::string counter = "saves_" + std::to_string(id);
    std::unique_ptr<FileSettings> window;
    while (std::chrono::steady_clock::now() < end) {
        if (copy == Copy::reader) {
            const std::string bytes = readBytes(file);
            if (bytes.empty() || !strictXmlError(bytes).empty()) {
                if (report.badReads++ == 0)
                    report.firstBadSize = static_cast<int>(bytes.size());
            }
            continue;
        }
        std::unique_ptr<FileSettings> launch;
        if (copy == Copy::launches || !window)
            (copy == Copy::window ? window : launch) = std::make_unique<FileSettings>(file);
        FileSettings& s = copy == Copy::window ? *window : *launch;
        // Its own key, and one every copy writes (as each launch writes
        // "PosterNo"), which may end with any copy's value.
        s.setInt(counter, report.saves + 1);
        s.setInt("last_saver", id);
        s.flush();
        if (!s.dirty())
            ++report.saves;
    }
    window.reset();
    report.failedSaves = static_cast<int>(log.count("not saved"));
    return report;
}

struct Outcome {
    std::vector<Report> reports; // by id
    std::string trouble;         // a child that did not end well
};

Outcome playTogether(const fs::path& file, const std::vector<Copy>& copies) {
    const auto end = std::chrono::steady_clock::now() + playTime();
    std::vector<std::pair<pid_t, int>> children;
    for (size_t id = 0; id < copies.size(); ++id) {
        int channel[2];
        if (::pipe(channel) != 0)
            return {{}, "no pipe"};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            const Report report = play(file, static_cast<int>(id), copies[id], end);
            const bool sent = ::write(channel[1], &report, sizeof report) == sizeof report;
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        children.emplace_back(pid, channel[0]);
    }
    Outcome outcome;
    for (const auto& [pid, channel] : children) {
        Report report;
        if (::read(channel, &report, sizeof report) != sizeof report)
            outcome.trouble += "a child sent no report; ";
        ::close(channel);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            outcome.trouble += "a child did not end well; ";
        outcome.reports.push_back(report);
    }
    return outcome;
}

// Three windows, three scripted launches after another and a reader.
const std::vector<Copy> kCopies = {Copy::window,   Copy::window,   Copy::window, Copy::launches,
                                   Copy::launches, Copy::launches, Copy::reader};

TEST_F(FileSettingsTest, CopiesOfTheGameSavingAtOnceKeepEachOthersProgress) {
    {
        FileSettings s(file);
        s.setBool("isVideoAdShow3", true); // an unlock nobody touches afterwards
    }
    const Outcome outcome = playTogether(file, kCopies);
    ASSERT_EQ(outcome.trouble, "");
    LogCapture log;
    FileSettings after(file);
    EXPECT_TRUE(after.getBool("isVideoAdShow3"));
    int saves = 0;
    for (size_t id = 0; id < kCopies.size(); ++id) {
        const Report& r = outcome.reports[id];
        SCOPED_TRACE("copy " + std::to_string(id));
        EXPECT_EQ(r.failedSaves, 0);
        EXPECT_EQ(r.badReads, 0) << "the first bad read found " << r.firstBadSize << " bytes";
        if (kCopies[id] == Copy::reader)
            continue;
        EXPECT_GT(r.saves, 0);
        // Each copy's last save stands, whatever the others saved after it.
        EXPECT_EQ(after.getInt("saves_" + std::to_string(id)), r.saves);
        saves += r.saves;
    }
    EXPECT_EQ(log.all(), "");
    std::printf("%d saves of %zu copies at once\n", saves, kCopies.size() - 1);
}

// Where the lock cannot be had (a folder holds its name), the copies save
// without it: then a save may miss another's change, but still no save
// fails and no reader finds the file partial or empty.
TEST_F(FileSettingsTest, CopiesSavingWithoutTheLockNeverLeaveAPartialOrEmptyFile) {
    fs::create_directories(folder / "shaadi.xml.lock" / "inside");
    {
        FileSettings s(file);
        s.setBool("isVideoAdShow3", true);
    }
    const Outcome outcome = playTogether(file, kCopies);
    ASSERT_EQ(outcome.trouble, "");
    for (size_t id = 0; id < kCopies.size(); ++id) {
        SCOPED_TRACE("copy " + std::to_string(id));
        const Report& r = outcome.reports[id];
        EXPECT_EQ(r.failedSaves, 0);
        EXPECT_EQ(r.badReads, 0) << "the first bad read found " << r.firstBadSize << " bytes";
        if (kCopies[id] != Copy::reader) {
            EXPECT_GT(r.saves, 0);
        }
    }
    EXPECT_TRUE(FileSettings(file).getBool("isVideoAdShow3"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"shaadi.xml", "shaadi.xml.lock"}));
}

} // namespace
