#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"

namespace game {

// clang-format off
#define ENUM_SCENE_WEATHER_VALUES(value) \
    value(Normal, 0)                     \
    value(SnowRandom, 1)                 \
    value(SnowAllTheTime, 2)
// clang-format on

// Holder of the weather enumeration; a scene component with nothing of its own.
class EnumSceneWeatherClass : public engine::Component {
public:
    ENGINE_MEMBER_ENUM(EnumSceneWeather, std::int32_t, ENUM_SCENE_WEATHER_VALUES)
};

using EnumSceneWeather = EnumSceneWeatherClass::EnumSceneWeather;

}  // namespace game
