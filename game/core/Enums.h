#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

// Holder of the day-mode enumeration.
class Enums {
public:
    enum class EnumSceneDayMode : std::int32_t {
        Day = 0,
        Night = 1,
    };
    friend const engine::EnumTable& describeEnum(EnumSceneDayMode);
};

using EnumSceneDayMode = Enums::EnumSceneDayMode;
