#pragma once
#include <filesystem>
#include <utility>

#include "engine/runner/HeadlessRunner.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"

namespace testing_support {

// Every engine and game component.
inline void useWholeGame() {
    engine::registerEngineComponents();
    game::registerGame();
}

// The headless runner with the game's dumps and autopilot and the headless systems.
inline engine::HeadlessRunner gameRunner() {
    engine::RunnerHooks hooks = game::gameHooks();
    hooks.engineSetup = [](engine::Engine& e) { engine::installCoreSystems(e, false); };
    return engine::HeadlessRunner(std::move(hooks));
}

// The headless runner over the game's real content, as CI and a developer run
// it; progress goes to `dataDir`.
inline engine::RunnerOptions gameRunnerOptions(const std::filesystem::path& dataDir) {
    useWholeGame();
    engine::RunnerOptions o;
    o.contentDir = SNOWFRONT_CONTENT_DIR;
    o.dataDir = dataDir;
    return o;
}

// The same playing a script of tests/data/scripts, its trace in `folder` beside the progress.
inline engine::RunnerOptions gamePlaytestOptions(const std::filesystem::path& folder, const std::string& script) {
    engine::RunnerOptions o = gameRunnerOptions(folder);
    o.inputFile = std::filesystem::path(SNOWFRONT_TEST_DATA) / "scripts" / script;
    o.traceFile = folder / "trace.jsonl";
    return o;
}

}  // namespace testing_support
