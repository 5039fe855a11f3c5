#pragma once
#include <functional>

#include "engine/runner/InputDriver.h"
#include "engine/runner/RunOutcome.h"
#include "engine/sdl/WindowedOptions.h"

namespace engine {

class Engine;

// Plays the game in a web page's canvas: the browser calls each frame (at the
// display's rate; the game paces nothing of its own), the page's first tap
// goes full screen and starts the sound, a hidden page pauses the game at
// once, and every save of the progress is pushed on to the browser's storage.
// There is nothing to quit to. Returns only when the game cannot start, with
// why (the app prints it, and the page shows what was printed).
RunOutcome runInBrowser(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems,
                        const InputDriver::Factory& autopilot);

}  // namespace engine
