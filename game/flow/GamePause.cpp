#include "game/flow/GamePause.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"

void GamePause::pause(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig) { set(engine, padRig, false); }

void GamePause::resume(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig) { set(engine, padRig, true); }

void GamePause::set(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig, bool running) {
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    engine.time().setTimeScale(running ? 1.0f : 0.0f);
    if (padRig) padRig->setActive(running);
}
