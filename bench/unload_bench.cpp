// Unloading a map after a minute of play with many tanks: each tank lays a
// pair of track marks every half second, each with a delayed destruction
// still pending, so the teardown meets thousands of scheduled calls.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

constexpr float areaEach = 100;
constexpr int minuteOfFrames = 60 * 60;

void BM_UnloadAfterMinute(benchmark::State& state) {
    const auto tanks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BenchWorld world(BenchWorld::halfSideFor(tanks, areaEach));
        world.scatter("Tank", tanks);
        world.runFrames(minuteOfFrames);
        std::size_t objects = 0;
        world.engine().scene().forEachObject([&](engine::GameObject&) { return ++objects > 0; });
        state.counters["objects"] = static_cast<double>(objects);
        state.counters["pending_calls"] = static_cast<double>(world.engine().scheduler().pendingCalls());
        state.ResumeTiming();
        world.close();
    }
}

BENCHMARK(BM_UnloadAfterMinute)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
