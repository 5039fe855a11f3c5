/*
 * Looks up the mission after the current one and, if it is unlocked, aims the button's loader at
 * its scene and then reveals the button.
 */
#include "game/missions/NextMissionHelper.h"

#include <string>

#include "game/core/MySingleton.h"
#include "game/flow/LoadSceneHelper.h"
#include "game/missions/MissionMap.h"

namespace game {

void NextMissionHelper::describe(engine::Fields<NextMissionHelper>& f) { f("NextButton", &NextMissionHelper::NextButton); }

void NextMissionHelper::start() {
    const MissionMap* next = MissionMap::nextOf(MySingleton::Instance()->zamPlayer.CurrentScene);
    LoadSceneHelper* loader = NextButton ? NextButton->getComponent<LoadSceneHelper>() : nullptr;
    // Leaves the button as it was; next must be tested first, since the last check reads its scene
    // name.
    if (!next || !loader || !LoadSceneHelper::isUnlocked(std::string(next->sceneName))) return;
    loader->SceneToLoad = engine::SceneName{std::string(next->sceneName)};
    NextButton->setActive(true);
}

}  // namespace game
