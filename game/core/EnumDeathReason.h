#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

// Why the player died; the last hit that could kill him decides.
enum class EnumDeathReason : std::int32_t {
    NotSet = 0,
    Unknown = 1,
    EnemyBullet = 2,
    FriendlyFire = 3,
    OwnBullet = 4,
    TankFire = 5,
    TankSMG = 6,
    Artillery = 7,
};

const engine::EnumTable& describeEnum(EnumDeathReason);
