#include "game/missions/MissionCompletedHelper.h"

#include "engine/core/Engine.h"

void MissionCompletedHelper::describe(engine::Fields<MissionCompletedHelper>& f) {
    f.method("GoToMainMenu", &MissionCompletedHelper::GoToMainMenu);
}

void MissionCompletedHelper::GoToMainMenu() { engine().loadScene("MainMenu"); }
