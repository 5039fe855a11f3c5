#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// One-time tutorial objectives; their completion is stored for good.
// clang-format off
#define ENUM_OBJECTIVE_VALUES(value)    \
    value(FirstEnemySoldierKill, 0)     \
    value(FirstEnemyTankDestroyed, 1)   \
    value(FirstEnemyCannonDestroyed, 2)
// clang-format on
ENGINE_ENUM(EnumObjective, std::int32_t, ENUM_OBJECTIVE_VALUES)

}  // namespace game
