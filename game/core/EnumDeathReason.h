#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// Why the player died; the last hit that could kill him decides.
// clang-format off
#define ENUM_DEATH_REASON_VALUES(value) \
    value(NotSet, 0)                    \
    value(Unknown, 1)                   \
    value(EnemyBullet, 2)               \
    value(FriendlyFire, 3)              \
    value(OwnBullet, 4)                 \
    value(TankFire, 5)                  \
    value(TankSMG, 6)                   \
    value(Artillery, 7)
// clang-format on
ENGINE_ENUM(EnumDeathReason, std::int32_t, ENUM_DEATH_REASON_VALUES)

}  // namespace game
