#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/EnumEnemySoldierRole.h"

namespace game {

// clang-format off
#define SOLDIER_STATE_VALUES(value) \
    value(NONE, 0)                  \
    value(IDLE_STATIC, 1)           \
    value(IDLE_ROAMER, 2)           \
    value(IDLE_PATROL, 3)           \
    value(INSPECT, 4)               \
    value(ATTACK, 5)                \
    value(FIND_WEAPON, 6)           \
    value(KNOCKED_OUT, 7)           \
    value(DEAD, 8)                  \
    value(FOLLOW_PLAYER, 9)         \
    value(FLANK_LEFT, 10)           \
    value(FLANK_RIGHT, 11)          \
    value(SUPPRESS_FIRE, 12)
// clang-format on

// What every computer-driven soldier has: role, fire and behaviour timers,
// the target flag, the dead flag and the alert area. The enemy and friendly
// controllers derive from it.
class SoldierBase : public engine::Component {
public:
    ENGINE_MEMBER_ENUM(NPC_SoldierState, std::int32_t, SOLDIER_STATE_VALUES)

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
    using Sighting = std::optional<engine::RaycastHit>;

    engine::Routine setNearNPAColliderOff();

    // The soldier model both controllers follow. The facing is the local up axis.
    // Turns to face `point`: an absolute rotation, not a turn by.
    void faceTowards(engine::Vec3 point);
    // One frame's walk along the facing, while IsMoving.
    void walk(float movingSpeed);
    // While a target is kept: given up beyond stoppingDistance, yet faced
    // (when `turn`) in that frame too.
    void keepOrDropTarget(engine::Vec3 target, bool turn);
    // The three look-out rays along the local directions (0, 1), (side, 1)
    // and (-side, 1); `list` is refilled in that order.
    void lookOut(float side, float length, unsigned mask, Sighting& centre, Sighting& left, Sighting& right,
                 std::vector<Sighting>& list) const;
    // Whether a look-out is worth its rays: not while the clock stands still
    // (a briefing, the pause), when nothing seen could be acted on in time.
    bool clockRuns() const;
    // A sighting leads to a decision only while the fire timer has run out;
    // a shot moves the timer on, so later rays of the same look-out do nothing.
    bool counts(const Sighting& sighting, float length) const;
    // Clones the bullet at the muzzle with the soldier's rotation, pushes it
    // along the facing and removes it after `life` seconds. Moves the fire
    // timer on; gives null when no bullet could be made.
    engine::GameObject* launchBullet(const engine::Handle<engine::GameObject>& bulletTemplate,
                                     const engine::Handle<engine::GameObject>& spawnPoint, float speed, float life);
};

}  // namespace game
