// Cost of the engine core itself: per-frame stepping of many components,
// creating and destroying objects, cloning a template, pending routines.
#include <benchmark/benchmark.h>

#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

// Does next to nothing in update, so that the time measured is the engine's own. `link` is set
// only by the clone benchmark.
class Ticker : public Component {
public:
    int ticks = 0;
    Handle<GameObject> link;
    void update() override { ++ticks; }
    static void describe(Fields<Ticker>& f) {
        f("ticks", &Ticker::ticks);
        f("link", &Ticker::link);
    }
};

class Sleeper : public Component {
public:
    Routine nap() {
        // At 1/60 s a frame a nap lasts about 60,000 frames, and then starts over, so the routine
        // never finishes and the number pending stays the same.
        for (;;) co_await seconds(1000);
    }
};

EngineConfig config() {
    EngineConfig c;
    c.contentDir = "bench-content-that-does-not-exist";
    return c;
}

// Runs at the start of each benchmark, and the library may call a benchmark function several
// times, so the registry is given the same names repeatedly.
void registerOnce() {
    Registry::global().add<Ticker>("Ticker");
    Registry::global().add<Sleeper>("Sleeper");
    Log::setEchoToStderr(false);
}

void BM_FrameWithComponents(benchmark::State& state) {
    registerOnce();
    Engine engine(config());
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.scene().createObject("T")->addComponent<Ticker>();
    // One frame outside the clock, so that first-frame work is not measured.
    engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    if (n > 0) {
        // Rate and invert together give time divided by iterations times n, in seconds: 1000
        // frames of 10000 components in 0.05 s make 5e-9, shown as 5n. With n 0 there is nothing
        // to divide by.
        state.counters["ns_per_component"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}
// The run with 0 components shows what an empty frame costs.
BENCHMARK(BM_FrameWithComponents)->Arg(0)->Arg(10000);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    registerOnce();
    Engine engine(config());
    const auto n = static_cast<int>(state.range(0));
    std::vector<GameObject*> made(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            made[static_cast<std::size_t>(i)] = engine.scene().createObject("O");
            made[static_cast<std::size_t>(i)]->addComponent<Ticker>();
        }
        for (GameObject* o : made) engine.destroy(o);
        // Part of the timed work, and it keeps destroyed objects from piling up. The pointers in
        // `made` are stale afterwards until the next round overwrites them.
        engine.scene().sweepDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CloneTemplate20(benchmark::State& state) {
    registerOnce();
    Engine engine(config());
    // A template of 20 objects in two levels, each with a component that refers into the tree.
    GameObject* root = engine.scene().createObject("Template");
    root->setActive(false);
    std::vector<GameObject*> all{root};
    for (int i = 0; i < 19; ++i) {
        // Parts 0 to 3 hang on the root, 4 to 7 on part 0, and so on up to 16 to 18 on part 3.
        GameObject* parent = all[static_cast<std::size_t>(i / 4)];
        all.push_back(engine.scene().createObject("Part" + std::to_string(i), parent));
    }
    // The links form a ring; the last object refers back to the root.
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->addComponent<Ticker>()->link = all[(i + 1) % all.size()];
    std::vector<GameObject*> clones;
    clones.reserve(1024);
    for (auto _ : state) {
        clones.push_back(engine.instantiate(*root, {1, 2}, 30));
        // Clones are cleared away in batches with the clock stopped, so that only cloning counts
        // and the scene stays bounded.
        if (clones.size() == 1024) {
            state.PauseTiming();
            for (GameObject* c : clones) engine.destroy(c);
            engine.scene().sweepDestroyed();
            clones.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CloneTemplate20)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPendingRoutines(benchmark::State& state) {
    registerOnce();
    Engine engine(config());
    const auto n = static_cast<int>(state.range(0));
    GameObject* o = engine.scene().createObject("S");
    auto* s = o->addComponent<Sleeper>();
    for (int i = 0; i < n; ++i) s->startRoutine(s->nap());
    for (auto _ : state) engine.frame(1.0 / 60);
    // Read after the loop; it should equal n, which shows the routines really were waiting.
    state.counters["pending"] = static_cast<double>(engine.scheduler().pendingRoutines());
}
BENCHMARK(BM_FrameWithPendingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
