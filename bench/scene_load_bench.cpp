// How long loading each scene of the game takes headless: reading the file,
// building every object, the creation and start-up steps, and the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"

namespace {

void BM_LoadScene(benchmark::State& state, const std::string& scene) {
    engine::registerEngineComponents();
    registerGame();
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.contentDir = SNOWFRONT_CONTENT_DIR;
        config.dataDir = std::filesystem::temp_directory_path() / "snowfront-scene-load-bench";
        auto e = std::make_unique<engine::Engine>(config);
        engine::installCoreSystems(*e, false);
        state.ResumeTiming();
        e->loadSceneNow(scene);
        e->frame(1.0 / 60);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}

// One benchmark per scene file, so a new map is measured without a change here.
const bool registered = [] {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SNOWFRONT_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        benchmark::RegisterBenchmark(("BM_LoadScene/" + name).c_str(), BM_LoadScene, name)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
