#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/FramePacer.h"

namespace {

using engine::sdl::FramePacer;

// A clock that only moves when the pacer sleeps or the test says a frame's
// work took time.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
};

FramePacer Pacer(FakeTime& time, double frame) {
    return FramePacer(
        frame, [&time] { return time.now; },
        [&time](double seconds) {
            time.sleeps.push_back(seconds);
            time.now += seconds;
        });
}

TEST(FramePacer, SleepsToEachDeadlineSoTheRateHoldsWhateverTheWork) {
    FakeTime time;
    FramePacer pacer = Pacer(time, 0.02);
    const double start = time.now;
    // Frames whose work varies, all shorter than a frame.
    const double work[] = {0.005, 0.012, 0.001, 0.018, 0.0, 0.009};
    for (double w : work) {
        time.now += w;
        pacer.Wait();
    }
    // Deadlines count from the end of the first frame's work: six frame
    // lengths after it (the last sleep wakes a millisecond early), and
    // every wait was a sleep.
    EXPECT_NEAR(time.now - start, work[0] + 6 * 0.02 - 0.001, 1e-9);
    EXPECT_EQ(time.sleeps.size(), 6u);
    EXPECT_EQ(pacer.Resets(), 0);
}

TEST(FramePacer, AFrameMoreThanAFrameLateStartsAgainInsteadOfRushing) {
    FakeTime time;
    FramePacer pacer = Pacer(time, 0.02);
    pacer.Wait();
    time.sleeps.clear();
    time.now += 0.1;  // a stall of five frames
    pacer.Wait();
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_EQ(pacer.Resets(), 1);
    // The next frame is paced a whole frame from the stall's end, not run
    // at once to make up for it.
    const double before = time.now;
    pacer.Wait();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.now - before, 0.02 - 0.001, 1e-9);

    // Slightly late (less than a frame): no sleep, no reset; the next
    // deadline still follows the one before.
    time.now += 0.025;
    pacer.Wait();
    EXPECT_EQ(pacer.Resets(), 1);
}

}  // namespace
