#pragma once

namespace engine {

// Registers the UI and touch-control components under their class names;
// call once before loading a scene that uses them.
void registerUiComponents();

}  // namespace engine
