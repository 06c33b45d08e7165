/*
 * Checks how recorded frame times are summarised, first on plain lists of numbers and then through
 * separate logic and drawing times that end up in a text report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/FrameTimes.h"

namespace {

using engine::sdl::FrameTimes;

TEST(FrameTimes, SummarisesByNearestRank) {
    struct Case {
        std::vector<double> seconds;
        double median, p99, worst;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // out of order on purpose
    // Nearest rank picks a value from the list and never averages: the median of four is the 2nd,
    // not 2.5, and their p99 is rank 3.96 rounded up, the 4th. An empty list gives zeros.
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},           {{7}, 7, 7, 7},         {{3, 1, 2}, 2, 3, 3},
        {{1, 2, 3, 4}, 2, 4, 4}, {hundred, 50, 99, 100},
    };
    for (const Case& c : cases) {
        const FrameTimes::Summary s = FrameTimes::Summarise(c.seconds);
        EXPECT_EQ(s.median, c.median) << c.seconds.size() << " frames";
        EXPECT_EQ(s.p99, c.p99) << c.seconds.size() << " frames";
        EXPECT_EQ(s.worst, c.worst) << c.seconds.size() << " frames";
    }
}

TEST(FrameTimes, SplitsLogicFromDrawingAndReportsMilliseconds) {
    FrameTimes times;
    times.Reserve(3);
    times.Add(0.001, 0.004);
    times.Add(0.003, 0.002);
    times.Add(0.002, 0.010);
    EXPECT_EQ(times.Logic().median, 0.002);
    EXPECT_EQ(times.Draw().worst, 0.010);
    // The sums are taken frame by frame: 5, 5 and 12 ms. Adding the separate worsts would give 13
    // instead of 12.
    EXPECT_DOUBLE_EQ(times.Whole().median, 0.005);
    EXPECT_DOUBLE_EQ(times.Whole().worst, 0.012);
    const std::string report = times.Report();
    EXPECT_NE(report.find("over 3 frames"), std::string::npos) << report;
    EXPECT_NE(report.find("whole  median   5.00  p99  12.00  worst  12.00"), std::string::npos)
        << report;
    EXPECT_NE(report.find("draw   median   4.00"), std::string::npos) << report;
}

}  // namespace
