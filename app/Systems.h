#pragma once

namespace engine {
class Engine;
}

// The one place that makes the engine's and the game's parts known, for the
// window and the headless runner alike.

// Every component class, by name; once, before the first engine is made.
void registerAllComponents();

// Every system of a new engine, before its first scene loads. `windowed`:
// there is a window to draw into (the headless runner has none).
void installSystems(engine::Engine& engine, bool windowed);
