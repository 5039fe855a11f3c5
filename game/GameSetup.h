#pragma once
#include "engine/runner/RunnerHooks.h"

namespace game {

// Makes the game's component classes known to the engine by name. Call once
// before the first scene loads.
void registerGame();

// What the game adds to a run: the runner's "player", "state" and "stats"
// dumps, and the autopilot for --autoplay. The app adds the engine setup.
engine::RunnerHooks gameHooks();

}  // namespace game
