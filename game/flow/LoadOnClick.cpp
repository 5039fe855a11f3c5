/*
 * Turns a tap, a pointer press or a UI event into a sound, an optional loading object and a
 * delayed scene change.
 */
#include "game/flow/LoadOnClick.h"

#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"

namespace game {

void LoadOnClick::describe(engine::Fields<LoadOnClick>& f) {
    f("SceneToLoad", &LoadOnClick::SceneToLoad);
    f("audioId", &LoadOnClick::audioId);
    f("UseEventTrigger", &LoadOnClick::UseEventTrigger);
    f("LoadingSceneObject", &LoadOnClick::LoadingSceneObject);
    f.method("loadScene", &LoadOnClick::loadScene);
}

void LoadOnClick::update() {
    // From here on the screen is not polled; loadScene then runs only when called by its
    // registered name or from other code.
    if (UseEventTrigger) return;
    engine::Input& input = engine().input();
    if (input.touchCount() > 0) loadScene();
    for (int button = 0; button < engine::Input::pointerButtons; ++button) {
        if (input.pointerButtonDown(button)) loadScene();
    }
}

void LoadOnClick::loadScene() {
    // None stands for the ordinary menu click, not for silence.
    AudioManager::PlayMusic(audioId == EnumAudioId::None ? EnumAudioId::MenuClick : audioId);
    if (LoadingSceneObject) LoadingSceneObject->setActive(true);
    startRoutine(waiter());
}

engine::Routine LoadOnClick::waiter() {
    // The wait counts game time, so a time scale of 0 holds the load back.
    co_await engine::seconds(1);
    engine().loadScene(SceneToLoad.name);
}

}  // namespace game
