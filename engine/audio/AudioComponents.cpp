/*
 * Makes AudioSource available in the global registry under its own name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace engine {

void registerAudioComponents() { Registry::global().add<AudioSource>("AudioSource"); }

}  // namespace engine
