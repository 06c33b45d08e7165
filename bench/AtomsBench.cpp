// The atoms' raise: every board event (rotation, placement, rule requests)
// goes through it, synchronously, several times a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/atoms/Atoms.h"
#include "tests/support/TestRuntime.h"

namespace {

// A listener that does as little as a handler can while still being seen.
struct Listener {
    int64_t sum = 0;
    void OnValue(int32_t value) { sum += value; }
};

void BM_IntEventRaise(benchmark::State& state) {
    testing_support::TestRuntime rt;
    engine::IntEvent& event = *engine::AssetDatabase::Current().Create<engine::IntEvent>("Event");
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& listener : listeners) event.Register<&Listener::OnValue>(&listener);

    int32_t value = 0;
    for (auto _ : state) {
        event.Raise(++value);
        benchmark::ClobberMemory();
    }
    int64_t total = 0;
    for (const Listener& listener : listeners) total += listener.sum;
    benchmark::DoNotOptimize(total);
    for (Listener& listener : listeners) event.Unregister<&Listener::OnValue>(&listener);
}
BENCHMARK(BM_IntEventRaise)->ArgName("handlers")->Arg(8);

}  // namespace
