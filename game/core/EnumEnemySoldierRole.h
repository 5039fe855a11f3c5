#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// clang-format off
#define ENUM_ENEMY_SOLDIER_ROLE_VALUES(value) \
    value(Private, 0)                         \
    value(CannonShooter, 1)                   \
    value(General, 2)                         \
    value(Spy, 3)                             \
    value(MachineGunMaximShooter, 4)          \
    value(MachineGunMaximLoader, 5)
// clang-format on
ENGINE_ENUM(EnumEnemySoldierRole, std::int32_t, ENUM_ENEMY_SOLDIER_ROLE_VALUES)

}  // namespace game
