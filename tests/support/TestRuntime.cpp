/*
 * Builds a runtime on a fake clock and a temporary data folder; the multi-frame helpers loop over
 * Step, which moves the clock first.
 */
#include "tests/support/TestRuntime.h"

namespace testing_support {

TestRuntime::TestRuntime(uint64_t seed) : clock_(std::make_shared<engine::FakeWallClock>()) {
    engine::RuntimeOptions options;
    options.wallClock = clock_;
    options.randomSeed = seed;
    runtime_ = std::make_unique<engine::Runtime>(options);
    dataFolder_.UseIn(*runtime_);
}

void TestRuntime::Step(double dt) {
    if (advanceClock_) clock_->AdvanceSeconds(dt);
    runtime_->Step(dt);
}

void TestRuntime::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void TestRuntime::StepSeconds(double seconds, double dt) {
    // The 1e-9 absorbs rounding in the accumulated time; without it, 1 second at 1/60 could take a
    // 61st frame.
    const double end = runtime_->UnscaledTime() + seconds - 1e-9;
    while (runtime_->UnscaledTime() < end) Step(dt);
}

}  // namespace testing_support
