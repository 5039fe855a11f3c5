#pragma once
#include <cstdint>

#include "engine/core/EnumTable.h"

namespace game {

// An on/off setting of the settings screen besides the sound switches.
// clang-format off
#define ENUM_SWITCHED_SETTING_VALUES(value)                        \
    value(FpsCounter, 0) /* the frame rate in the HUD's corner */  \
    value(FullScreen, 1) /* the desktop window fills the screen */
// clang-format on
ENGINE_ENUM(EnumSwitchedSetting, std::int32_t, ENUM_SWITCHED_SETTING_VALUES)

}  // namespace game
