#include "ShaadiProcess.h"
#include "platform/desktop/FrameStats.h"

#include <filesystem>
#include <gtest/gtest.h>

using shaadi::desktop::FrameStats;

// Frame times are kept in bins, so that days of random play hold no more
// than seconds; the quantiles stay within the bins' 1 %.
TEST(FrameStats, QuantilesOfAMillionFramesStayWithinOnePercent) {
    FrameStats::Times times;
    for (int k = 1; k <= 1000000; ++k)
        times.add(static_cast<double>(k) / 1000.0); // 0.001 to 1000 ms
    EXPECT_EQ(times.count(), 1000000u);
    EXPECT_NEAR(times.quantile(0.5), 500, 5);
    EXPECT_NEAR(times.quantile(0.95), 950, 9.5);
    EXPECT_DOUBLE_EQ(times.max(), 1000);
    EXPECT_LT(sizeof(times), 20000u);
    EXPECT_EQ(FrameStats::Times().quantile(0.5), 0) << "no frames, no figure";
}

// Figures that cannot be written (a full disk) fail the run with a log
// line, headless and in a window, as a dump or a screenshot does.
TEST(FrameStats, FiguresThatCannotBeWrittenFailTheRun) {
    const std::string settings = (std::filesystem::temp_directory_path() /
                                  ("shaadi-stats-" + std::to_string(::getpid()) + ".xml"))
                                     .string();
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "in a window");
        std::vector<std::string> args = {"--frames", "10",      "--settings",
                                         settings,   "--stats", "/dev/full"};
        if (headless)
            args.insert(args.begin(), "--headless");
        const shaadi_process::Outcome r = shaadi_process::runArgs(args);
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("stats '/dev/full' cannot be written (No space left on device)"),
                  std::string::npos)
            << r.output;
        args.back() = settings + ".json";
        EXPECT_EQ(shaadi_process::runArgs(args).code, 0);
        EXPECT_GT(std::filesystem::file_size(args.back()), 0u);
    }
    std::filesystem::remove(settings);
    std::filesystem::remove(settings + ".json");
    std::filesystem::remove(settings + ".lock");
}
