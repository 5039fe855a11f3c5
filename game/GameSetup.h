#pragma once

namespace game {

// Makes the game known to the engine: its component classes by name, and
// the runner's "player" and "state" dumps. Call once before the first scene loads.
void registerGame();

}  // namespace game
