#pragma once
#include "game/core/MySingleton.h"
#include "game/core/ZamPlayer.h"

namespace testing_support {

// The player's record of the run, as the game keeps it.
inline game::ZamPlayer& playerRecord() { return game::MySingleton::Instance()->zamPlayer; }

}  // namespace testing_support
