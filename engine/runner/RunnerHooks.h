#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/runner/Dumps.h"
#include "engine/runner/InputDriver.h"

namespace engine {

class Engine;

// What the app hands the headless runner of its own: none of it is needed to run.
// (Each member has an initializer so that a designated initializer may name only some.)
struct RunnerHooks {
    // Called once the engine exists, before the first scene loads (the app hangs
    // in here what a headless run needs, such as the sound device).
    std::function<void(Engine&)> engineSetup{};
    // Dumps beside the engine's "objects" (the game's "player", "state", "stats").
    std::map<std::string, Dumps::Provider> dumps{};
    // Makes the autopilot for --autoplay; unset: this build has none.
    InputDriver::Factory autopilot{};
};

}  // namespace engine
