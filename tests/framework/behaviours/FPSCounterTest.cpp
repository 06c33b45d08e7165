// The frame-rate label: the mean of the last frames' rates.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "framework/behaviours/KV_FPSCounter.h"
#include "tests/support/SceneTestKit.h"

namespace {

using Kelvane::Utility::KV_FPSCounter;

// The counter is spawned first and the label added to the same object, then wired by hand through
// `fpsText`, so the text can be read straight from `label_`.
class FPSCounter : public testing::Test {
  protected:
    FPSCounter() : counter_(rt_.Spawn<KV_FPSCounter>("fps")) {
        label_ = &counter_.GetGameObject().AddComponent<engine::ui::Text>();
        counter_.fpsText = label_;
    }

    testing_support::SceneRuntime rt_;
    KV_FPSCounter& counter_;
    engine::ui::Text* label_ = nullptr;
};

TEST_F(FPSCounter, ShowsTheRateOfSteadyFrames) {
    rt_.StepFrames(30, 0.02);
    EXPECT_EQ("50 fps", label_->text);
}

TEST_F(FPSCounter, ShowsTheMeanOfTheBufferedRates) {
    // Frames alternate between 40 and 80 fps, and the mean of those rates is 60. Averaging the
    // frame times first would give 1 / 0.01875, about 53.
    for (int i = 0; i < 20; ++i) rt_.Step(i % 2 == 0 ? 1.0 / 40.0 : 1.0 / 80.0);
    EXPECT_EQ("60 fps", label_->text);
}

TEST_F(FPSCounter, MeasuresRealFramesWhileTheGameIsPaused) {
    // At scale 0 the scaled frame time is zero, so 1 / 0.025 = 40 can only come from real time.
    rt_.Runtime().SetTimeScale(0.0f);
    rt_.StepFrames(30, 0.025);
    EXPECT_EQ("40 fps", label_->text);
}

TEST_F(FPSCounter, AFrameThatTookNoTimeAddsNoSample) {
    counter_.refreshTime = 0.0f;
    rt_.StepFrames(30, 0.02);
    // The rate of a zero-length frame would be 1 / 0, and one infinite sample would spoil the mean
    // for as long as it was buffered.
    rt_.Step(0.0);
    rt_.StepFrames(2, 0.02);
    EXPECT_EQ("50 fps", label_->text);
}

}  // namespace
