#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "game/core/EnumEnemySoldierRole.h"

// What every computer-driven soldier has: role, fire and behaviour timers,
// the target flag, the dead flag and the alert area. The enemy and friendly
// controllers derive from it.
class SoldierBase : public engine::Component {
public:
    enum class NPC_SoldierState : std::int32_t {
        NONE = 0,
        IDLE_STATIC = 1,
        IDLE_ROAMER = 2,
        IDLE_PATROL = 3,
        INSPECT = 4,
        ATTACK = 5,
        FIND_WEAPON = 6,
        KNOCKED_OUT = 7,
        DEAD = 8,
        FOLLOW_PLAYER = 9,
        FLANK_LEFT = 10,
        FLANK_RIGHT = 11,
        SUPPRESS_FIRE = 12,
    };
    friend const engine::EnumTable& describeEnum(NPC_SoldierState);

    float stoppingDistance = 15;
    bool targetDetected = false;
    float nextFire = 0;
    float fireRate = 0.5f;
    float nextAct = 0;
    float actRate = 5.5f;
    bool turnTheSoldierRandomlyAtTheStart = true;
    NPC_SoldierState npcSoldierState = NPC_SoldierState::IDLE_PATROL;
    EnumEnemySoldierRole SoldierRole = EnumEnemySoldierRole::Private;
    bool IsDead = false;
    bool IsMoving = true;
    engine::Handle<engine::GameObject> NearNPACollider;

    template <class T>
    static void describeBase(engine::Fields<T>& f) {
        f("stoppingDistance", &SoldierBase::stoppingDistance);
        f("targetDetected", &SoldierBase::targetDetected);
        f("nextFire", &SoldierBase::nextFire);
        f("fireRate", &SoldierBase::fireRate);
        f("nextAct", &SoldierBase::nextAct);
        f("actRate", &SoldierBase::actRate);
        f("turnTheSoldierRandomlyAtTheStart", &SoldierBase::turnTheSoldierRandomlyAtTheStart);
        f("npcSoldierState", &SoldierBase::npcSoldierState);
        f("SoldierRole", &SoldierBase::SoldierRole);
        f("IsDead", &SoldierBase::IsDead);
        f("IsMoving", &SoldierBase::IsMoving);
        f("NearNPACollider", &SoldierBase::NearNPACollider);
    }
    static void describe(engine::Fields<SoldierBase>& f) { describeBase(f); }

    // Start-up of a plain soldier: the random start turn. The controllers
    // have start-ups of their own that do not call this one.
    void start() override;

    void onDead();
    void checkNearNPACollider();

protected:
    engine::Routine setNearNPAColliderOff();
};
