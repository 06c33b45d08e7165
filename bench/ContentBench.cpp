// Loading the whole shipped content pack, as the game does before its first
// scene: every file read, every asset made, references resolved and checked.
#include <benchmark/benchmark.h>

#include "app/AssetTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "tests/support/TestRuntime.h"

namespace {

void BM_LoadContentPack(benchmark::State& state) {
    testing_support::TestRuntime runtime;
    app::RegisterAllAssetTypes(engine::AssetRegistry::Current());
    engine::AssetDatabase& db = engine::AssetDatabase::Current();
    int64_t problems = 0;
    for (auto _ : state) {
        const engine::LoadResult loaded = db.Load(TOWER_CONTENT_DIR);
        problems += loaded.problems;
        state.PauseTiming();
        db.UnloadAll();
        state.ResumeTiming();
    }
    if (problems != 0) state.SkipWithError("the shipped content did not load");
}
BENCHMARK(BM_LoadContentPack)->Unit(benchmark::kMillisecond);

}  // namespace
