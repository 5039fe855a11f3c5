#pragma once

namespace engine {

// Registers the sound components with the global registry.
void registerAudioComponents();

}  // namespace engine
