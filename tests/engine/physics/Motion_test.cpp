#include <gtest/gtest.h>

#include <string>

#include "tests/engine/physics/CaseName.h"
#include "tests/support/PhysicsTest.h"

namespace physics_test {
namespace {

using testing_support::ContactLog;
using testing_support::PhysicsTest;

using engine::BodyType;
using engine::ForceMode;
using engine::GameObject;
using engine::Vec2;

struct ForceCase {
    const char* name;
    ForceMode mode;
    float velocityAfterOneStep;
};

class PhysicsForce : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForce, ForceActsThroughOneStepImpulseAtOnce) {
    const ForceCase& c = GetParam();
    GameObject* crate = object("Crate", {0, 0});
    engine::Rigidbody2D* rb = rigidbody(crate, BodyType::Dynamic);
    circle(crate, 0.5f);
    rb->mass = 2;
    rb->addForce({10, 0}, c.mode);

    steps(1);
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep, 1e-4f);
    steps(3);
    EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep, 1e-4f);
}

// 10 N on 2 kg for one 0.02 s step, against 10 N s on 2 kg.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsForce,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f}, ForceCase{"Impulse", ForceMode::Impulse, 5}),
                         CaseName());

struct BulletCase {
    const char* name;
    bool continuousCollision;
    bool hits;
};

class PhysicsBullet : public PhysicsTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(PhysicsBullet, FastBodyPassesAThinMovingPlateUnlessContinuous) {
    const BulletCase& c = GetParam();
    GameObject* bullet = object("Bullet", {0, 0});
    engine::Rigidbody2D* rb = rigidbody(bullet, BodyType::Dynamic);
    rb->continuousCollision = c.continuousCollision;
    circle(bullet, 0.05f);
    ContactLog* bulletLog = log(bullet);
    // 1.8 units a step: no step ends inside the plate.
    rb->setVelocity({90, 0});
    // Box2D always sweeps fast bodies against static ones; a dynamic plate shows the difference.
    GameObject* plate = object("Plate", {5, 0});
    rigidbody(plate, BodyType::Dynamic)->mass = 1000;
    box(plate, {0.1f, 4});

    steps(10);

    EXPECT_EQ(bulletLog->collisions(), c.hits ? 1 : 0);
    EXPECT_EQ(bullet->transform().position().x < 5, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBullet,
                         ::testing::Values(BulletCase{"Discrete", false, false}, BulletCase{"Continuous", true, true}), CaseName());

// How the moving object is put under physics.
enum class Mover { KinematicBody, StaticBody, BareCollider, DynamicBody };

struct MoveCase {
    const char* name;
    Mover mover;
};

class PhysicsMovedByTransform : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PhysicsMovedByTransform, PuttingItOntoAStaticWallMakesOneContactPerEntry) {
    const MoveCase& c = GetParam();
    GameObject* mover = object("Mover", {0, 0});
    switch (c.mover) {
        case Mover::KinematicBody: rigidbody(mover, BodyType::Kinematic); break;
        case Mover::StaticBody: rigidbody(mover, BodyType::Static); break;
        case Mover::DynamicBody: rigidbody(mover, BodyType::Dynamic); break;
        case Mover::BareCollider: break;
    }
    circle(mover, 0.5f);
    ContactLog* moverLog = log(mover);
    GameObject* wall = object("Wall", {5, 0});
    box(wall, {1, 1});
    ContactLog* wallLog = log(wall);
    auto moveTo = [&](Vec2 p) {
        mover->transform().setPosition(p);
        steps(3);
    };

    moveTo({0, 0});
    EXPECT_EQ(wallLog->collisions(), 0);
    moveTo({4.8f, 0});
    EXPECT_EQ(moverLog->collisions(), 1);
    ASSERT_EQ(wallLog->collisions(), 1);
    EXPECT_EQ(wallLog->entries.back().other, "Mover");
    moveTo({0, 0});
    moveTo({4.8f, 0});
    EXPECT_EQ(moverLog->collisions(), 2);
    EXPECT_EQ(wallLog->collisions(), 2);
    EXPECT_EQ(moverLog->triggers() + wallLog->triggers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsMovedByTransform,
                         ::testing::Values(MoveCase{"Kinematic", Mover::KinematicBody}, MoveCase{"Static", Mover::StaticBody},
                                           MoveCase{"NoRigidbody", Mover::BareCollider}, MoveCase{"Dynamic", Mover::DynamicBody}),
                         CaseName());

// The fixture scene has two enemies, one dynamic and one kinematic, each
// standing in a trigger zone of its own with a trigger "AlertArea" child.
enum class Toggle { AlertAreaObject, EnemyObject, AlertAreaCollider };

struct AlertCase {
    const char* name;
    const char* enemy;
    Toggle toggle;
};

class PhysicsAlertArea : public PhysicsTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(PhysicsAlertArea, SwitchedBackOnInsideAZoneItEntersAgain) {
    const AlertCase& c = GetParam();
    t->loadSceneNow("PhysicsAlertArea");
    const std::string enemy = c.enemy;
    GameObject* area = t->find(enemy + "/AlertArea");
    ASSERT_NE(area, nullptr);
    auto* areaLog = area->getComponent<ContactLog>();
    auto* zoneLog = t->find(enemy + "Zone")->getComponent<ContactLog>();
    auto setOn = [&](bool on) {
        switch (c.toggle) {
            case Toggle::AlertAreaObject: area->setActive(on); break;
            case Toggle::EnemyObject: t->find(enemy)->setActive(on); break;
            case Toggle::AlertAreaCollider: area->getComponent<engine::Collider2D>()->setEnabled(on); break;
        }
        steps(3);
    };

    steps(3);
    ASSERT_EQ(zoneLog->triggers(), 1);
    EXPECT_EQ(zoneLog->entries[0].other, "AlertArea");
    EXPECT_EQ(areaLog->triggers(), 1);
    setOn(false);
    setOn(true);
    EXPECT_EQ(zoneLog->triggers(), 2);
    EXPECT_EQ(areaLog->triggers(), 2);
    EXPECT_EQ(zoneLog->collisions() + areaLog->collisions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsAlertArea,
                         ::testing::Values(AlertCase{"DynamicChild", "DynamicEnemy", Toggle::AlertAreaObject},
                                           AlertCase{"DynamicEnemy", "DynamicEnemy", Toggle::EnemyObject},
                                           AlertCase{"DynamicCollider", "DynamicEnemy", Toggle::AlertAreaCollider},
                                           AlertCase{"KinematicChild", "KinematicEnemy", Toggle::AlertAreaObject},
                                           AlertCase{"KinematicEnemy", "KinematicEnemy", Toggle::EnemyObject},
                                           AlertCase{"KinematicCollider", "KinematicEnemy", Toggle::AlertAreaCollider}),
                         CaseName());

class PhysicsScenes : public PhysicsTest {};

TEST_F(PhysicsScenes, BodyKeptAcrossALoadGoesOnMovingAndColliding) {
    GameObject* runner = object("Runner", {0, 0});
    rigidbody(runner, BodyType::Dynamic);
    circle(runner, 0.5f);
    ContactLog* runnerLog = log(runner);
    GameObject* wall = object("Wall", {3, 0});
    box(wall, {1, 4});
    t->keepAcrossLoads(runner);
    t->keepAcrossLoads(wall);
    t->loadSceneNow("PhysicsAlertArea");
    runner->getComponent<engine::Rigidbody2D>()->setVelocity({10, 0});

    steps(30);

    EXPECT_EQ(runnerLog->collisions(), 1);
    EXPECT_GT(runner->transform().position().x, 1.5f);
    EXPECT_LT(runner->transform().position().x, 2.0f);
}

}  // namespace
}  // namespace physics_test
