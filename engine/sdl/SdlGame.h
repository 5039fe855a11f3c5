#pragma once
#include <functional>

#include "engine/runner/InputDriver.h"
#include "engine/runner/RunOutcome.h"
#include "engine/sdl/WindowedOptions.h"

namespace engine {

class Engine;

// Plays the game in a window: opens it, makes the engine (for the device's
// platform, or the one asked for), lets `installSystems` add the engine's systems (the drawing
// system among them), loads the first scene and runs frames of the measured
// duration (at most 0.1 s; 1/60 s under --frames or --record) until the
// window closes or the game quits. While the window is minimised or hidden,
// or the app is in the background, no frames run: it waits for events, and
// the frame after its return starts from that moment, not from before the
// wait. A broken content file does not end the program: its message stays on
// screen until the window is closed. `autopilot` makes the driver for
// --autoplay (unset: the build has none).
// Refused when content was, or the recording or the frame times cannot be
// written; failed when no window could be opened or the screenshot could not
// be saved.
RunOutcome runWindowed(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems,
                       const InputDriver::Factory& autopilot = {});

}  // namespace engine
