/*
 * Stops and restarts play through the time scale and the touch controls' object, and keeps one
 * shared record of who paused, which a resume must match.
 */
#include "game/flow/GamePause.h"

#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"

namespace game {

bool GamePause::running(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig) {
    // An empty rig handle counts as shown, so then the clock alone decides.
    return engine.time().timeScale() > 0 && (!padRig || padRig->activeInHierarchy());
}

void GamePause::pause(engine::Component& caller, const engine::Handle<engine::GameObject>& padRig) {
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    // A second pause still clicks but leaves the record with whoever paused first.
    if (!running(caller.engine(), padRig)) return;
    set(caller.engine(), padRig, false);
    paused = Paused{engine::Handle<engine::GameObject>(&caller.gameObject()), std::string(caller.typeName())};
}

void GamePause::resume(engine::Component& caller, const engine::Handle<engine::GameObject>& padRig) {
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    // The type is compared, not the object, so a resume button may differ from the pause button.
    if (!paused->in || paused->by != caller.typeName()) return;
    set(caller.engine(), padRig, true);
    paused = Paused{};
}

void GamePause::set(engine::Engine& engine, const engine::Handle<engine::GameObject>& padRig, bool running) {
    engine.time().setTimeScale(running ? 1.0f : 0.0f);
    if (padRig) padRig->setActive(running);
}

}  // namespace game
