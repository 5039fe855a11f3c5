/*
 * Readies the shared state first, then passes its stored audio settings on to AudioManager.
 */
#include "game/flow/GameStarter.h"

#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"

namespace game {

void GameStarter::start() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    state->StartUp();
    // Volumes are stored as percentages: 70 becomes 0.7.
    AudioManager::setVolume(engine::MixGroup::Music, static_cast<float>(state->GetMusicVolume()) / 100);
    AudioManager::setVolume(engine::MixGroup::Effects, static_cast<float>(state->GetSoundEffectsVolume()) / 100);
    // Comes after the volumes are set, so the music begins at its stored level.
    if (state->GetMusic()) AudioManager::PlayMusic(EnumAudioId::GameMusic);
    AudioManager::setEnableSoundEffects(state->GetSoundEffects());
}

}  // namespace game
