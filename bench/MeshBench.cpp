// Mesh generation as a level build pays it: the tower asks for the brick
// mesh (and the anvil) of the level's column count at every level start.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "puzzle/mesh/BrickMeshGenerator.h"
#include "tests/support/TestRuntime.h"

namespace {

// The generator as the shipped content sets it up; the runtime is there
// because generation publishes the brick geometry to it.
struct GeneratorRig {
    testing_support::TestRuntime rt;
    BrickMeshGenerator generator;
};

void BM_BrickMesh(benchmark::State& state) {
    GeneratorRig rig;
    const auto columns = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<engine::Mesh> mesh = rig.generator.GenerateMesh(columns);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["vertices"] = rig.generator.vertexCount;
}
BENCHMARK(BM_BrickMesh)
    ->ArgName("columns")
    ->Arg(6)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);

void BM_AnvilMesh(benchmark::State& state) {
    GeneratorRig rig;
    const auto columns = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<engine::Mesh> mesh = rig.generator.GenerateAnvilMesh(columns);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["vertices"] = rig.generator.anvilVertexCount;
}
BENCHMARK(BM_AnvilMesh)->ArgName("columns")->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
