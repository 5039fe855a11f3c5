#include "game/soldiers/SoldierBase.h"

#include "engine/core/Engine.h"

const engine::EnumTable& describeEnum(SoldierBase::NPC_SoldierState) {
    static const engine::EnumTable table{"NPC_SoldierState",
                                         {{"NONE", 0},
                                          {"IDLE_STATIC", 1},
                                          {"IDLE_ROAMER", 2},
                                          {"IDLE_PATROL", 3},
                                          {"INSPECT", 4},
                                          {"ATTACK", 5},
                                          {"FIND_WEAPON", 6},
                                          {"KNOCKED_OUT", 7},
                                          {"DEAD", 8},
                                          {"FOLLOW_PLAYER", 9},
                                          {"FLANK_LEFT", 10},
                                          {"FLANK_RIGHT", 11},
                                          {"SUPPRESS_FIRE", 12}}};
    return table;
}

void SoldierBase::start() {
    const bool turningRole = SoldierRole == EnumEnemySoldierRole::Private || SoldierRole == EnumEnemySoldierRole::Spy;
    if (turnTheSoldierRandomlyAtTheStart && turningRole) transform().rotate(static_cast<float>(engine().random().range(0, 360)));
}

void SoldierBase::onDead() { IsDead = true; }

void SoldierBase::checkNearNPACollider() {
    if (!NearNPACollider) return;
    NearNPACollider->setActive(true);
    startRoutine(setNearNPAColliderOff());
}

engine::Routine SoldierBase::setNearNPAColliderOff() {
    co_await engine::seconds(0.2);
    if (NearNPACollider) NearNPACollider->setActive(false);
}
