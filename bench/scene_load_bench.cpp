// How long loading each scene of the game takes: reading the file, building
// every object, the creation and start-up steps, and the first frame.
// Headless; and in a window (under Xvfb where there is no display), where the
// load also rasterises every sprite the scene can draw and synthesises every
// sound it can play, first with nothing kept on disk (a first start) and then
// from the disk cache (every later start).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/services/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"

namespace {

std::filesystem::path dataFolder(const char* name) { return std::filesystem::temp_directory_path() / name; }

void BM_LoadScene(benchmark::State& state, const std::string& scene) {
    engine::registerEngineComponents();
    registerGame();
    engine::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.contentDir = SNOWFRONT_CONTENT_DIR;
        config.dataDir = dataFolder("snowfront-scene-load-bench");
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

void loadInWindow(benchmark::State& state, const std::string& scene, bool cacheOnDisk) {
    engine::registerEngineComponents();
    registerGame();
    engine::Log::setEchoToStderr(false);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    std::string error;
    auto window = engine::SdlWindow::open({}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    const std::filesystem::path data = dataFolder("snowfront-scene-load-bench-window");
    for (auto _ : state) {
        state.PauseTiming();
        // A first start has no cache; a later one finds what the run before kept.
        if (!cacheOnDisk) std::filesystem::remove_all(data);
        engine::EngineConfig config;
        config.contentDir = SNOWFRONT_CONTENT_DIR;
        config.dataDir = data;
        auto e = std::make_unique<engine::Engine>(config);
        engine::installCoreSystems(*e, false);
        e->addSystem<engine::SdlRenderSystem>(*e, *window);
        state.ResumeTiming();
        e->loadSceneNow(scene);
        e->frame(1.0 / 60);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}

// A start of the game up to its first frame: the window opened, the engine
// made, the project's first scene (the main menu) loaded from the disk cache
// a run before left, and drawn once.
void BM_StartToFirstFrameCached(benchmark::State& state) {
    engine::registerEngineComponents();
    registerGame();
    engine::Log::setEchoToStderr(false);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const std::filesystem::path data = dataFolder("snowfront-start-bench");
    // Returns false when no window opens.
    auto start = [&](bool timed) {
        std::string error;
        auto window = engine::SdlWindow::open({}, error);
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return false;
        }
        engine::EngineConfig config;
        config.contentDir = SNOWFRONT_CONTENT_DIR;
        config.dataDir = data;
        auto e = std::make_unique<engine::Engine>(config);
        engine::installCoreSystems(*e, false);
        e->addSystem<engine::SdlRenderSystem>(*e, *window);
        e->loadSceneNow(e->content().project().firstScene);
        e->frame(1.0 / 60);
        if (timed) state.PauseTiming();
        e.reset();
        window.reset();
        if (timed) state.ResumeTiming();
        return true;
    };
    // A start before the measured ones fills the cache.
    if (!start(false)) return;
    for (auto _ : state) {
        if (!start(true)) return;
    }
}
BENCHMARK(BM_StartToFirstFrameCached)->Unit(benchmark::kMillisecond)->Iterations(6)->MeasureProcessCPUTime()->UseRealTime();

void BM_LoadSceneInWindowFirstStart(benchmark::State& state, const std::string& scene) { loadInWindow(state, scene, false); }
void BM_LoadSceneInWindowCached(benchmark::State& state, const std::string& scene) { loadInWindow(state, scene, true); }

// One benchmark per scene file, so a new map is measured without a change here.
const bool registered = [] {
    for (const std::string& name : engine::Content::sceneNames(SNOWFRONT_CONTENT_DIR)) {
        benchmark::RegisterBenchmark(("BM_LoadScene/" + name).c_str(), BM_LoadScene, name)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadSceneInWindowFirstStart/" + name).c_str(), BM_LoadSceneInWindowFirstStart, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_LoadSceneInWindowCached/" + name).c_str(), BM_LoadSceneInWindowCached, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
