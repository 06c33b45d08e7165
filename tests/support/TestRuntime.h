#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "tests/support/TempDataDir.h"

namespace testing_support {

// A runtime stepped by hand with a chosen dt, on a fake wall clock that moves
// with the frames (unscaled) unless the test moves it itself. Its data folder
// is a temporary one of its own until the test points it elsewhere, so
// nothing a test stores (a currency loaded with the shipped content, say)
// reaches the player's data folder.
class TestRuntime {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestRuntime(uint64_t seed = 1234);

    engine::Runtime& Runtime() { return *runtime_; }
    engine::FakeWallClock& Clock() { return *clock_; }

    // Steps one frame; the wall clock advances by dt when `advanceClock`.
    void Step(double dt = kFrame);
    void StepFrames(int frames, double dt = kFrame);
    // Steps frames until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double dt = kFrame);
    void SetAdvanceClock(bool advance) { advanceClock_ = advance; }

  private:
    // First: the runtime's stores close before their folder goes.
    TempDataDir dataFolder_;
    std::shared_ptr<engine::FakeWallClock> clock_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool advanceClock_ = true;
};

}  // namespace testing_support
