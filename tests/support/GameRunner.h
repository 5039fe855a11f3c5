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
    registerGame();
}

// The headless runner with the game's dumps and autopilot and the headless systems.
inline engine::HeadlessRunner gameRunner() {
    engine::RunnerHooks hooks = gameHooks();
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

}  // namespace testing_support
