/*
 * Looks up one scene's completion at start and turns the check mark on if it is done; nothing here
 * turns it off, so the scene must hold it inactive.
 */
#include "game/missions/BonusMissionCheckMarkHandler.h"

#include "game/core/MySingleton.h"

namespace game {

void BonusMissionCheckMarkHandler::describe(engine::Fields<BonusMissionCheckMarkHandler>& f) {
    f("scene", &BonusMissionCheckMarkHandler::scene);
    f("checkMark", &BonusMissionCheckMarkHandler::checkMark);
}

void BonusMissionCheckMarkHandler::start() {
    MySingleton* state = MySingleton::Instance();
    if (state && state->getMissionCompleted(scene) && checkMark) checkMark->setActive(true);
}

}  // namespace game
