// Counts heap allocations while frames with touches run: the input phase
// must not allocate once its lists have grown.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/input/Input.h"
#include "tests/support/TestRuntime.h"

// The replacement below pairs malloc with free on purpose; GCC cannot see
// that operator delete is replaced too.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = allocations.load();
    for (int frame = 30; frame < 300; ++frame) BusyFrame(rt, frame);
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
