#pragma once

namespace game {

// Makes the component classes of this folder known to the engine by name.
void registerCombatComponents();

}  // namespace game
