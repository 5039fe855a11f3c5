#pragma once
#include <cstdint>

#include "engine/reflect/EnumTable.h"

// An on/off setting of the settings screen besides the sound switches.
enum class EnumSwitchedSetting : std::int32_t {
    FpsCounter = 0,  // the frame rate in the HUD's corner
    FullScreen = 1,  // the desktop window fills the screen
};

const engine::EnumTable& describeEnum(EnumSwitchedSetting);
