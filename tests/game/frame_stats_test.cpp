#include "platform/desktop/FrameStats.h"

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
