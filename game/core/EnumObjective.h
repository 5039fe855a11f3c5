#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

// One-time tutorial objectives; their completion is stored for good.
enum class EnumObjective : std::int32_t {
    FirstEnemySoldierKill = 0,
    FirstEnemyTankDestroyed = 1,
    FirstEnemyCannonDestroyed = 2,
};

const engine::EnumTable& describeEnum(EnumObjective);
