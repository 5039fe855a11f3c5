#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/EnumTable.h"

// Holder of the weather enumeration; a scene component with nothing of its own.
class EnumSceneWeatherClass : public engine::Component {
public:
    enum class EnumSceneWeather : std::int32_t {
        Normal = 0,
        SnowRandom = 1,
        SnowAllTheTime = 2,
    };
    friend const engine::EnumTable& describeEnum(EnumSceneWeather);
};

using EnumSceneWeather = EnumSceneWeatherClass::EnumSceneWeather;
