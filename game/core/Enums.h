#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// clang-format off
#define ENUM_SCENE_DAY_MODE_VALUES(value) \
    value(Day, 0)                         \
    value(Night, 1)
// clang-format on

// Holder of the day-mode enumeration.
class Enums {
public:
    ENGINE_MEMBER_ENUM(EnumSceneDayMode, std::int32_t, ENUM_SCENE_DAY_MODE_VALUES)
};

using EnumSceneDayMode = Enums::EnumSceneDayMode;

}  // namespace game
