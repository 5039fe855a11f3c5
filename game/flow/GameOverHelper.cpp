/*
 * Loads the active scene again by its own name and sets the time scale to 1, whatever it was
 * before.
 */
#include "game/flow/GameOverHelper.h"

#include "engine/runtime/Engine.h"

namespace game {

void GameOverHelper::describe(engine::Fields<GameOverHelper>& f) { f.method("ReloadCurrentScene", &GameOverHelper::ReloadCurrentScene); }

void GameOverHelper::ReloadCurrentScene() {
    engine().loadScene(engine().activeSceneName());
    engine().time().setTimeScale(1);
}

}  // namespace game
