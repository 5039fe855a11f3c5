#pragma once
#include <functional>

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
// screen until the window is closed.
// Exit status: 0 after a normal end, 2 when content was refused or the
// recording cannot be written, 1 when no window could be opened or the
// screenshot could not be saved.
int runWindowed(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems);

}  // namespace engine
