#include "game/flow/GameStarter.h"

#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"

void GameStarter::start() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    state->StartUp();
    if (state->GetMusic()) AudioManager::PlayMusic(EnumAudioId::GameMusic);
    AudioManager::setEnableSoundEffects(state->GetSoundEffects());
}
