// What the engine's frame costs by what is in the scene: a scene of many
// behaviours of which a few update should cost about what those few cost,
// and a transform job of a handful of transforms should not pay for waking
// the workers.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/jobs/JobSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scenejobs/TransformJob.h"
#include "tests/support/SceneTestKit.h"

namespace {

// A behaviour with a life but nothing to do each frame, like a brick.
class Idle : public engine::Behaviour {
  protected:
    void Awake() override {}
    void OnEnable() override {}
};

// A behaviour that does a little in Update and LateUpdate.
class Ticker : public engine::Behaviour {
  public:
    int64_t ticks = 0;

  protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ticks += 2; }
};

// One frame of a scene of range(0) behaviours, range(1) of which update.
void BM_SceneFrame(benchmark::State& state) {
    const auto total = static_cast<int>(state.range(0));
    const auto updating = static_cast<int>(state.range(1));
    testing_support::SceneRuntime rt;
    std::vector<Ticker*> tickers;
    // Spread the updating ones through the others, as in a real scene.
    const int stride = updating > 0 ? total / updating : total + 1;
    for (int i = 0; i < total; ++i) {
        if (updating > 0 && i % stride == 0 && static_cast<int>(tickers.size()) < updating)
            tickers.push_back(&rt.Spawn<Ticker>("ticker"));
        else
            rt.Spawn<Idle>("idle");
    }
    rt.StepFrames(3);
    for (auto _ : state) rt.Step();
    const engine::SceneManager& scenes = rt.Scenes();
    state.counters["visited"] =
        static_cast<double>(scenes.BehavioursVisited(engine::BehaviourCallback::Update) +
                            scenes.BehavioursVisited(engine::BehaviourCallback::LateUpdate));
    int64_t ticks = 0;
    for (const Ticker* t : tickers) ticks += t->ticks;
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"behaviours", "updating"})
    ->Args({10, 2})
    ->Args({1000, 2})
    ->Args({10000, 2})
    ->Args({1000, 100})
    ->Args({1000, 1000});

// A fall like a dropped brick's: a blend towards a target pose.
struct FallJob {
    float t = 0.0f;
    void Execute(int index, engine::TransformPose& pose) const {
        const engine::Vector3 target(static_cast<float>(index), 0.0f, 1.0f);
        pose.localPosition = pose.localPosition + (target - pose.localPosition) * (t * t * t);
        pose.localRotation = engine::Quaternion::Lerp(
            pose.localRotation, engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up), t);
        pose.localScale = engine::Vector3(1.0f + t, 1.0f - t, 1.0f + t);
    }
};

// Schedule and Complete of one job over range(0) transforms, by range(1):
//   0  run inline (under the inline threshold);
//   1  handed to the runtime's workers and completed at once, so the main
//      thread waits for them;
//   2  handed off and completed once the workers are done, as the game does
//      a frame later: only the main thread's own share is timed.
void BM_TransformJob(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto mode = state.range(1);
    testing_support::SceneRuntime rt;
    engine::JobSystem& pool = engine::JobSystem::Of(rt.Runtime());
    engine::TransformJob<FallJob> job;
    job.SetInlineThreshold(mode == 0 ? static_cast<std::size_t>(count) + 1 : 0);
    for (int i = 0; i < count; ++i) job.Add(rt.MakeObject("t").GetTransform());
    const uint64_t before = pool.DispatchedJobs();
    float t = 0.0f;
    for (auto _ : state) {
        t = t < 1.0f ? t + 0.01f : 0.0f;
        job.Schedule(FallJob{t});
        if (mode == 2) {
            state.PauseTiming();
            while (!job.IsWorkDone()) {
            }
            state.ResumeTiming();
        }
        job.Complete();
    }
    state.counters["handOffs"] = benchmark::Counter(
        static_cast<double>(pool.DispatchedJobs() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TransformJob)
    ->ArgNames({"transforms", "mode"})
    ->ArgsProduct({{3, 16, 64, 256, 1024, 4096}, {0, 1, 2}});

}  // namespace
