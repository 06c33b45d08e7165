// One steady frame of the game's main scene during play: a level of the
// tests' pack with a first drop resolved, a finger held on the board and
// moving a little each frame (the tower's drag, the preview, the camera's
// easing, the lose ring's pulse and the points bar all run).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/HeadlessPlay.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace {

const std::filesystem::path kTestContent =
    std::filesystem::path(__FILE__).parent_path() / ".." / "tests" / "app" / "content";

void BM_MainSceneFrame(benchmark::State& state) {
    testing_support::TestRuntime rt;
    engine::LogCapture log;
    app::HeadlessOptions options;
    options.contentFolders = {TOWER_CONTENT_DIR, kTestContent};
    options.levelsSettings = "TestLevelsSettings";
    if (!app::StartMainScene(options)) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    std::string error;
    auto script = app::TouchScript::Parse("60 tap 540 400\n200 tap 540 400\n", &error);
    for (int64_t frame = 0; frame < 330; ++frame) {
        script->Feed(frame);
        rt.Step();
    }
    // A finger down, swaying by a pixel a frame: never a tap, never a full
    // column of turn.
    engine::Input::InjectTouch(engine::Input::kMouseFingerId, engine::TouchPhase::Began,
                               engine::Vector2(540, 400));
    rt.Step();
    float x = 540.0f;
    float step = 1.0f;
    int64_t frames = 0;
    testing_support::AllocationCounter counter;
    for (auto _ : state) {
        x += step;
        if (x > 560.0f || x < 520.0f) step = -step;
        engine::Input::InjectTouch(engine::Input::kMouseFingerId, engine::TouchPhase::Moved,
                                   engine::Vector2(x, 400));
        rt.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(counter.Count()) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_MainSceneFrame);

}  // namespace
