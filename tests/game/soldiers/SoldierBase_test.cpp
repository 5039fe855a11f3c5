/*
 * Checks two things the base soldier does by itself: the short pulse of its alert area and the
 * random turn at start-up. The soldiers are built by hand in an arena scene, with their fields set
 * before the first frame, because start-up reads them there. The pulse is timed by stepping the
 * game clock to either side of 0.2 s. The last test covers EnemyManager, which leaves the start
 * turn out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/soldiers/EnemyManager.h"
#include "game/soldiers/SoldierBase.h"
#include "tests/support/GameArena.h"

namespace game {

using namespace engine;
using testing_support::GameArena;

namespace {

class SoldierBaseTest : public ::testing::Test {
protected:
    // A plain soldier with an inactive alert area, far from the player.
    SoldierBase* soldierAt(Vec3 position, float rotation = 0) {
        GameObject* body = t->scene().createObject("Soldier");
        body->transform().setPosition(position);
        body->transform().setRotation(rotation);
        // A child of the body, assigned to the soldier by hand below, so that checkNearNPACollider
        // has something to switch on.
        GameObject* area = t->scene().createObject("NearNPACollider", body);
        area->setActive(false);
        auto* soldier = body->addComponent<SoldierBase>();
        soldier->NearNPACollider = area;
        return soldier;
    }

    // Must be declared before t, which is a reference to a member of the arena.
    GameArena arena{"SoldierArena"};
    testing_support::GameTestEngine& t = arena.t;
};

// Each pulse brings its own switch-off after 0.2 s. Here they fall at 0.2 and 0.3, and the first
// one ends both pulses: the area is on at 0.18 and off at 0.22. At 0.32 the second switch-off has
// passed without effect.
TEST_F(SoldierBaseTest, AlertPulsesDoNotExtendEachOther) {
    SoldierBase* soldier = soldierAt({20, 20});
    t.frames(1);
    const auto& area = soldier->NearNPACollider;
    soldier->checkNearNPACollider();
    EXPECT_TRUE(area->activeSelf());
    t.seconds(0.1);
    soldier->checkNearNPACollider();
    t.seconds(0.08);
    EXPECT_TRUE(area->activeSelf()) << "0.18 s after the first pulse";
    t.seconds(0.04);
    EXPECT_FALSE(area->activeSelf()) << "0.2 s after the first pulse, though the second came 0.1 s later";
    t.seconds(0.1);
    EXPECT_FALSE(area->activeSelf()) << "the second pulse's switch-off finds it off";
}

TEST_F(SoldierBaseTest, AlertPulseWaitsOnGameTime) {
    SoldierBase* soldier = soldierAt({20, 20});
    t.frames(1);
    soldier->checkNearNPACollider();
    t->time().setTimeScale(0);
    // A whole second, five times the pulse, passes here without using up any of it.
    t.seconds(1);
    EXPECT_TRUE(soldier->NearNPACollider->activeSelf()) << "the clock stands still";
    t->time().setTimeScale(1);
    // 0.18 and then 0.22 s of running clock, counted as if the stop had not happened.
    t.seconds(0.18);
    EXPECT_TRUE(soldier->NearNPACollider->activeSelf());
    t.seconds(0.04);
    EXPECT_FALSE(soldier->NearNPACollider->activeSelf());
}

// A role and flag to set before start-up, and whether soldiers with them should turn.
struct StartTurnCase {
    EnumEnemySoldierRole role;
    bool flag;
    bool turns;
};

class SoldierStartTurn : public SoldierBaseTest, public ::testing::WithParamInterface<StartTurnCase> {};

TEST_P(SoldierStartTurn, OnlyPlainPrivatesAndSpiesTurnByWholeDegrees) {
    const StartTurnCase& c = GetParam();
    std::vector<SoldierBase*> soldiers;
    // Eight soldiers, because a single random turn may happen to be 0 and look like no turn.
    for (int i = 0; i < 8; ++i) {
        SoldierBase* s = soldierAt({20.0f + 3.0f * static_cast<float>(i), 20}, 10);
        s->SoldierRole = c.role;
        s->turnTheSoldierRandomlyAtTheStart = c.flag;
        soldiers.push_back(s);
    }
    t.frames(1);
    int turned = 0;
    for (SoldierBase* s : soldiers) {
        // The turn is added to the 10 degrees and read back unwrapped: a turn of 355 must read
        // 365, since 5 would make this -5 and fail the next check.
        const float by = s->transform().rotation() - 10;
        EXPECT_GE(by, 0);
        EXPECT_LT(by, 360);
        EXPECT_EQ(by, std::floor(by)) << "whole degrees";
        turned += by != 0 ? 1 : 0;
    }
    if (c.turns) {
        EXPECT_GT(turned, 0);
    } else {
        EXPECT_EQ(turned, 0);
    }
}

using Role = EnumEnemySoldierRole;
// The flag is needed but not enough: Private and Spy turn with it and stand still without it,
// while the other four roles keep their rotation even with it set.
INSTANTIATE_TEST_SUITE_P(Soldiers, SoldierStartTurn,
                         ::testing::Values(StartTurnCase{Role::Private, true, true}, StartTurnCase{Role::Spy, true, true},
                                           StartTurnCase{Role::Private, false, false}, StartTurnCase{Role::Spy, false, false},
                                           StartTurnCase{Role::General, true, false}, StartTurnCase{Role::CannonShooter, true, false},
                                           StartTurnCase{Role::MachineGunMaximShooter, true, false},
                                           StartTurnCase{Role::MachineGunMaximLoader, true, false}));

TEST_F(SoldierBaseTest, EnemySoldiersKeepTheirSceneRotationWhateverTheFlag) {
    std::vector<GameObject*> privates;
    for (int i = 0; i < 8; ++i) {
        privates.push_back(arena.spawn("EnemyPrivate", {20.0f + 3.0f * static_cast<float>(i), 20}, 10));
        EnemyManager* enemy = privates.back()->getComponent<EnemyManager>();
        enemy->turnTheSoldierRandomlyAtTheStart = true;
        // Standing still, so that walking cannot change the rotation either.
        enemy->IsMoving = false;
    }
    t.frames(2);
    // Compared exactly, as even a turn by one degree would count.
    for (GameObject* p : privates) EXPECT_EQ(p->transform().rotation(), 10);
}

}  // namespace

}  // namespace game
