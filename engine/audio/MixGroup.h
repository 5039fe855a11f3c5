#pragma once
#include "engine/reflect/EnumTable.h"

namespace engine {

// Which of the player's volume settings a sound follows.
enum class MixGroup { Effects, Music };
const EnumTable& describeEnum(MixGroup);

}  // namespace engine
