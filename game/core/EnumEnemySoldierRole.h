#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

enum class EnumEnemySoldierRole : std::int32_t {
    Private = 0,
    CannonShooter = 1,
    General = 2,
    Spy = 3,
    MachineGunMaximShooter = 4,
    MachineGunMaximLoader = 5,
};

const engine::EnumTable& describeEnum(EnumEnemySoldierRole);
