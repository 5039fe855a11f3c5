#pragma once
#include "engine/services/App.h"

namespace engine {

// The platform kind of the device the window runs on, from SDL: a phone
// runs with the phone rules (touch aims, no mouse), anything else with the
// desktop ones.
PlatformKind devicePlatform();

}  // namespace engine
