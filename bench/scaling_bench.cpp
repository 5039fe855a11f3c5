// Headless frame time as the number of soldiers, trees or tanks grows. Each
// thing gets the same share of ground at every count, so a cost that grows
// faster than the count is the engine's, not a more crowded map's. Soldiers
// are also counted at 300 and 6,000: a soldier's objects, components and
// Box2D body take about 3.5 KiB, so the cost for each steps where a crowd's
// working set leaves a core's own cache and then the shared one, not
// smoothly as a tree's depth would make it.
#include <benchmark/benchmark.h>

#include "bench/BenchWorld.h"

namespace {

constexpr float areaEach = 100;  // square units of ground for each thing
constexpr int settleFrames = 120;

void frameWith(benchmark::State& state, const char* prefab) {
    const auto count = static_cast<int>(state.range(0));
    BenchWorld world(BenchWorld::halfSideFor(count, areaEach));
    world.scatter(prefab, count);
    world.runFrames(settleFrames);
    for (auto _ : state) world.runFrames(1);
    // Frame time for each thing.
    state.counters["each"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Soldiers(benchmark::State& state) { frameWith(state, "EnemyPrivate"); }
void BM_Trees(benchmark::State& state) { frameWith(state, "Tree"); }
void BM_Tanks(benchmark::State& state) { frameWith(state, "Tank"); }

BENCHMARK(BM_Soldiers)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trees)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tanks)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
