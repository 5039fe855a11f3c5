#pragma once

namespace engine {

class Engine;

// Every engine component class, by name (physics, sound, drawing, UI). Once,
// before the first scene loads; calling it again does nothing.
void registerEngineComponents();

// The systems every engine runs, window or not: physics, sound (to the
// device in the window, to the loopback device headless), the UI's event
// handling and drawing, the camera's visibility checks and the engine's
// notices. A window adds its drawing system after these.
void installCoreSystems(Engine& engine, bool soundToDevice);

}  // namespace engine
