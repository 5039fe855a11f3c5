/*
 * Adds the two audio components to the engine's global registry, each under the string name it is
 * known by.
 */
#include "game/audio/GameAudioComponents.h"

#include "engine/core/Registry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"

namespace game {

void registerGameAudioComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<AudioManager>("AudioManager");
    r.add<SoundManager>("SoundManager");
}

}  // namespace game
