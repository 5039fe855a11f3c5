#pragma once
#include "engine/core/EnumTable.h"

namespace engine {

// Which of the player's volume settings a sound follows.
// clang-format off
#define MIX_GROUP_VALUES(value) \
    value(Effects, 0)           \
    value(Music, 1)
// clang-format on
ENGINE_ENUM(MixGroup, int, MIX_GROUP_VALUES)

}  // namespace engine
