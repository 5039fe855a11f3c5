/*
 * Sets the lock signs once, at start, from the completed missions in the shared game state. Each
 * sign depends on one earlier mission, and cheat mode clears them all.
 */
#include "game/missions/MissionButtonHandler.h"

#include "game/core/MySingleton.h"

namespace game {

void MissionButtonHandler::describe(engine::Fields<MissionButtonHandler>& f) {
    f("Mission2Locked", &MissionButtonHandler::Mission2Locked);
    f("Mission3Locked", &MissionButtonHandler::Mission3Locked);
    f("BonusMissionLockedSign", &MissionButtonHandler::BonusMissionLockedSign);
    f("JuntusrantaMissionLockedSign", &MissionButtonHandler::JuntusrantaMissionLockedSign);
}

void MissionButtonHandler::start() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    const bool cheat = state->isCheatModeOn();
    // With Scene1Haukila completed and cheat mode off, the Mission 2 sign is hidden, while Mission
    // 3's stays up until Scene2Likoharju is completed too.
    auto locked = [&](EnumZamScene needs) { return !state->getMissionCompleted(needs) && !cheat; };
    if (Mission2Locked) Mission2Locked->setActive(locked(EnumZamScene::Scene1Haukila));
    if (Mission3Locked) Mission3Locked->setActive(locked(EnumZamScene::Scene2Likoharju));
    // Without a bonus sign the Juntusranta sign is not touched either and keeps its state from the
    // scene.
    if (!BonusMissionLockedSign) return;
    const bool bonusLocked = locked(EnumZamScene::Scene3Parvavaara);
    BonusMissionLockedSign->setActive(bonusLocked);
    // A screen may carry the bonus sign without the Juntusranta one.
    if (JuntusrantaMissionLockedSign) JuntusrantaMissionLockedSign->setActive(bonusLocked);
}

}  // namespace game
