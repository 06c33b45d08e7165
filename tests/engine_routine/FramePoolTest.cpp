// Routine frames come from per-thread free lists: a routine started again
// once warm allocates nothing, and frames that end on another thread, or
// after their thread is gone, still go back safely.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "engine/routine/FramePool.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineScheduler;
using testing_support::AllocationCounter;
using testing_support::TestRuntime;

// Keeps `Bytes` of locals alive across its wait, so they sit in the frame.
template <std::size_t Bytes>
Routine Sized(int* ends) {
    std::array<char, Bytes> locals{};
    locals[Bytes - 1] = 1;
    co_await NextFrame();
    *ends += locals[Bytes - 1];
}

Routine Child(int* ends) {
    co_await NextFrame();
    ++*ends;
}

// A routine running another as a part of it: two frames per start.
Routine Parent(int* ends) {
    co_await Child(ends);
    co_await Sized<64>(ends);
    ++*ends;
}

void StartAndFinish(RoutineScheduler& scheduler, TestRuntime& rt, Routine routine) {
    const engine::RoutineHandle handle =
        scheduler.Start(RoutineScheduler::kNoOwner, std::move(routine));
    for (int i = 0; i < 5 && handle.IsRunning(); ++i) rt.Step();
}

TEST(RoutineFrames, StartingAWarmRoutineAgainAllocatesNothing) {
    if (!engine::detail::kRoutineFramesPooled) GTEST_SKIP() << "frames bypass the pool here";
    TestRuntime rt;
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    int ends = 0;
    StartAndFinish(scheduler, rt, Parent(&ends));  // warm: frames and scheduler slots
    rt.Step();

    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) StartAndFinish(scheduler, rt, Parent(&ends));
    EXPECT_EQ(counter.Count(), 0) << "last size " << counter.LastSize();
    EXPECT_EQ(ends, 33);
}

struct SizeCase {
    std::string name;
    Routine (*make)(int*);
    bool pooled;  // within the largest size class
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

const SizeCase kSizeCases[] = {
    {"Tiny", &Sized<1>, true},
    {"OneClass", &Sized<engine::detail::kRoutineFrameGranule>, true},
    {"Medium", &Sized<1000>, true},
    {"NearTheLargestClass", &Sized<engine::detail::kRoutineFrameMaxPooled - 256>, true},
    {"AboveTheLargestClass", &Sized<2 * engine::detail::kRoutineFrameMaxPooled>, false},
};

class RoutineFrameSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(RoutineFrameSizes, EndedFramesServeTheNextStartOfTheirSize) {
    const SizeCase& c = GetParam();
    TestRuntime rt;
    RoutineScheduler& scheduler = RoutineScheduler::Current();
    int ends = 0;
    StartAndFinish(scheduler, rt, c.make(&ends));
    // Frames of the other sizes in between must not take this one's blocks.
    for (const SizeCase& other : kSizeCases) StartAndFinish(scheduler, rt, other.make(&ends));

    constexpr int kStarts = 4;
    AllocationCounter counter;
    for (int i = 0; i < kStarts; ++i) StartAndFinish(scheduler, rt, c.make(&ends));
    const long allocations = counter.Count();
    EXPECT_EQ(ends, 1 + static_cast<int>(std::size(kSizeCases)) + kStarts);
    if (!engine::detail::kRoutineFramesPooled) return;
    EXPECT_EQ(allocations, c.pooled ? 0 : kStarts);
}

INSTANTIATE_TEST_SUITE_P(RoutineFrames, RoutineFrameSizes, testing::ValuesIn(kSizeCases),
                         testing_support::CaseName());

TEST(RoutineFrames, AFrameMadeOnAThreadThatEndedRunsAndEndsHere) {
    int ends = 0;
    Routine made;
    std::thread([&] { made = Sized<200>(&ends); }).join();
    TestRuntime rt;
    StartAndFinish(RoutineScheduler::Current(), rt, std::move(made));
    EXPECT_EQ(ends, 1);
}

TEST(RoutineFrames, AFrameMadeHereCanEndOnAnotherThread) {
    int ends = 0;
    Routine made = Sized<200>(&ends);
    std::thread([routine = std::move(made)]() mutable { routine = Routine(); }).join();
    // The block went to the heap or that thread's lists; this thread's still work.
    TestRuntime rt;
    StartAndFinish(RoutineScheduler::Current(), rt, Sized<200>(&ends));
    EXPECT_EQ(ends, 1);
}

// A thread_local made before the thread's first frame is destroyed after the
// thread's free lists are drained, like a static holding a routine at exit.
struct LateHolder {
    Routine routine;
};

TEST(RoutineFrames, AFrameEndingAfterItsThreadsListsAreGoneGoesToTheHeap) {
    int ends = 0;
    std::thread([&] {
        thread_local LateHolder holder;
        holder.routine = Sized<200>(&ends);
        Routine warm = Sized<200>(&ends);  // ends now, into this thread's lists
    }).join();
    EXPECT_EQ(ends, 0);  // never started, so never ran
}

}  // namespace
