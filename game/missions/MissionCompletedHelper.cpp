/*
 * Loads the main menu scene through a method registered by name, for the panel's button to call.
 */
#include "game/missions/MissionCompletedHelper.h"

#include "engine/runtime/Engine.h"

namespace game {

void MissionCompletedHelper::describe(engine::Fields<MissionCompletedHelper>& f) {
    f.method("GoToMainMenu", &MissionCompletedHelper::GoToMainMenu);
}

void MissionCompletedHelper::GoToMainMenu() { engine().loadScene("MainMenu"); }

}  // namespace game
