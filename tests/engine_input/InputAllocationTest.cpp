// Counts heap allocations while frames with touches run: the input phase
// must not allocate once its lists have grown.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// A drag with a second finger tapping now and then, as a busy frame has.
void BusyFrame(testing_support::TestRuntime& rt, int frame) {
    Input::MouseMove(Vector2(static_cast<float>(frame), 10.0f));
    if (frame % 3 == 0) Input::InjectTouch(1, TouchPhase::Began, Vector2(5, 5));
    if (frame % 3 == 1) Input::InjectTouch(1, TouchPhase::Ended, Vector2(5, 5));
    rt.Step();
    (void)Input::TouchCount();
}

TEST(InputAllocation, FramesWithTouchesAllocateNothingInSteadyState) {
    testing_support::TestRuntime rt;
    Input::MousePress(Vector2(0, 10));
    for (int frame = 0; frame < 30; ++frame) BusyFrame(rt, frame);
    testing_support::AllocationCounter counter;
    for (int frame = 30; frame < 300; ++frame) BusyFrame(rt, frame);
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
