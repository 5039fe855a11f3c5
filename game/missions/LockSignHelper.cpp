/*
 * Sets a lock sign once, at start, from the scene loader's own unlock test; an unlock after that
 * does not change it here.
 */
#include "game/missions/LockSignHelper.h"

#include "game/flow/LoadSceneHelper.h"

namespace game {

void LockSignHelper::describe(engine::Fields<LockSignHelper>& f) {
    f("SceneToLoad", &LockSignHelper::SceneToLoad);
    f("lockSign", &LockSignHelper::lockSign);
}

void LockSignHelper::start() {
    if (lockSign) lockSign->setActive(!LoadSceneHelper::isUnlocked(SceneToLoad.name));
}

}  // namespace game
