#include "game/missions/NextMissionHelper.h"

#include <string>

#include "game/core/MySingleton.h"
#include "game/flow/LoadSceneHelper.h"
#include "game/missions/MissionMap.h"

void NextMissionHelper::start() {
    const MissionMap* next = MissionMap::nextOf(MySingleton::Instance()->zamPlayer.CurrentScene);
    auto* loader = getComponent<LoadSceneHelper>();
    if (!next || !loader || !LoadSceneHelper::isUnlocked(std::string(next->sceneName))) {
        gameObject().setActive(false);
        return;
    }
    loader->SceneToLoad = std::string(next->sceneName);
}
