#pragma once
#include "engine/services/App.h"

namespace engine {

// The platform kind of the device the window runs on, from SDL (in a
// browser, from the page: a phone where the pointer is a finger): a phone
// runs with the phone rules (touch aims, no mouse), anything else with the
// desktop ones.
PlatformKind devicePlatform();

}  // namespace engine
