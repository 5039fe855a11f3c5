/*
 * Pushes bodies by force, by velocity and by rewriting their transforms, and checks the motion and
 * the contacts that come of it. A test builds its objects with the fixture's helpers, sets them
 * up, then calls steps(), which carries the settings into the physics world and moves time on;
 * velocities, positions and ContactLog counts are read after that. Where both objects of a pair
 * hold a log, the two counts must agree. The last two tests load the scene PhysicsAlertArea: one
 * works on objects found in it by path, the other on objects carried over into it.
 */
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
    // Along x, and the same after four steps as after one.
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
    // Three more steps without a new addForce() must change nothing. A force that stayed on would
    // have brought the velocity to 0.4 by now.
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
    // So heavy that a hit hardly moves it, which keeps x = 5 a fair line between a bullet that was
    // stopped and one that passed.
    rigidbody(plate, BodyType::Dynamic)->mass = 1000;
    box(plate, {0.1f, 4});

    // Enough for 18 units of free flight, far beyond the plate.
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

// Box2D by itself starts a contact only if at least one of the two bodies is dynamic. The wall is
// a bare collider, so in three of the four cases the engine has to find the contact, and both
// sides must still hear of it once.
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
    // Places the mover without giving it a velocity, then runs three steps: a contact reported
    // again while the overlap lasts would raise the count above one.
    auto moveTo = [&](Vec2 p) {
        mover->transform().setPosition(p);
        steps(3);
    };

    // Lets both shapes join the world apart, so that the next move is a real entry and not a first
    // appearance inside the wall.
    moveTo({0, 0});
    EXPECT_EQ(wallLog->collisions(), 0);
    // The wall's left face is at 4.5 and the circle reaches to 4.8 + 0.5 = 5.3, so they overlap by
    // 0.8.
    moveTo({4.8f, 0});
    EXPECT_EQ(moverLog->collisions(), 1);
    // Stops the test on an empty log, because back() below needs an entry.
    ASSERT_EQ(wallLog->collisions(), 1);
    EXPECT_EQ(wallLog->entries.back().other, "Mover");
    // Leaving has to end the first contact, or the second arrival would not count as a new one.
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

// Kinematic bodies keep the fixtures near them between look-ups; two that
// both creep towards each other, by steps far shorter than their margin,
// must still meet, once, whichever of them looked last.
struct CreepCase {
    const char* name;
    float stepA;  // units a physics step, towards the other
    float stepB;
    // Also makes A turn a little before each step, so it does not creep in a straight slide only.
    bool boxes;
    float apart = 4;  // between the centres at the start
};

class PhysicsCreepingBodies : public PhysicsTest, public ::testing::WithParamInterface<CreepCase> {};

TEST_P(PhysicsCreepingBodies, MeetOnceWhenTheyFirstTouch) {
    const CreepCase& c = GetParam();
    GameObject* a = object("A", {-c.apart / 2, 0});
    // Raised by 0.3 so that circles meet off centre: with radii of 0.5 they touch once the gap in
    // x is down to sqrt(1 - 0.09), about 0.95.
    GameObject* b = object("B", {c.apart / 2, 0.3f});
    for (GameObject* o : {a, b}) {
        rigidbody(o, BodyType::Kinematic);
        if (c.boxes) {
            box(o, {1, 1});
        } else {
            circle(o, 0.5f);
        }
    }
    ContactLog* aLog = log(a);
    ContactLog* bLog = log(b);
    steps(2);
    float gap = c.apart;
    int touchedAt = -1;
    // Goes on past the first touch until the centres are 0.2 apart in x, so a contact reported
    // twice during the overlap is counted. At 0.02 a step, closing from 4 takes about 190 steps;
    // the limit of 400 only ends a run that never gets there.
    for (int step = 0; step < 400 && gap > 0.2f; ++step) {
        a->transform().setPosition(a->transform().position() + engine::Vec3{c.stepA, 0});
        b->transform().setPosition(b->transform().position() - engine::Vec3{c.stepB, 0});
        if (c.boxes) a->transform().rotate(0.01f);
        steps(1);
        gap = b->transform().position().x - a->transform().position().x;
        if (touchedAt < 0 && aLog->collisions() > 0) touchedAt = step;
        // At this distance the shapes do not touch yet, so a contact would come from the margin
        // around them and not from the shapes.
        if (gap > 1.1f) {
            EXPECT_EQ(aLog->collisions(), 0) << "apart at step " << step;
        }
    }
    EXPECT_GE(touchedAt, 0);
    EXPECT_EQ(aLog->collisions(), 1);
    EXPECT_EQ(bLog->collisions(), 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsCreepingBodies,
                         ::testing::Values(CreepCase{"BothSlow", 0.01f, 0.012f, false}, CreepCase{"OnlyAMoves", 0.02f, 0, false},
                                           CreepCase{"OnlyBMoves", 0, 0.02f, false}, CreepCase{"Fast", 0.3f, 0.2f, false},
                                           CreepCase{"TurningBoxes", 0.015f, 0.01f, true},
                                           // Both within their margins from the first look to the touch.
                                           CreepCase{"CloseStart", 0.01f, 0.01f, false, 1.45f}),
                         CaseName());

// The fixture scene has two enemies, one dynamic and one kinematic, each
// standing in a trigger zone of its own with a trigger "AlertArea" child.
enum class Toggle { AlertAreaObject, EnemyObject, AlertAreaCollider };

struct AlertCase {
    const char* name;
    // Also the stem of the names looked up in the scene: "DynamicEnemy" gives
    // "DynamicEnemy/AlertArea" and "DynamicEnemyZone".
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
    // Switches at one of three levels, then gives physics three steps to end or begin the contact.
    // The enemy is looked up again on each call, so find() has to return it while it is inactive
    // too.
    auto setOn = [&](bool on) {
        switch (c.toggle) {
            case Toggle::AlertAreaObject: area->setActive(on); break;
            case Toggle::EnemyObject: t->find(enemy)->setActive(on); break;
            case Toggle::AlertAreaCollider: area->getComponent<engine::Collider2D>()->setEnabled(on); break;
        }
        steps(3);
    };

    steps(3);
    // The area already stands in its zone when the scene loads, and that counts as one entry. The
    // next line reads it, so the test stops here if there is none.
    ASSERT_EQ(zoneLog->triggers(), 1);
    EXPECT_EQ(zoneLog->entries[0].other, "AlertArea");
    EXPECT_EQ(areaLog->triggers(), 1);
    // Switching off has to drop the overlap. If the old contact were kept, switching on would
    // report nothing and both counts would stay at 1.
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
    // Marked before the load, because the runner, its log and the wall are needed in the new scene
    // and the test goes on using the same pointers.
    t->keepAcrossLoads(runner);
    t->keepAcrossLoads(wall);
    t->loadSceneNow("PhysicsAlertArea");
    runner->getComponent<engine::Rigidbody2D>()->setVelocity({10, 0});

    // At 0.2 units a step a free runner would reach x = 6. The wall's left face is at 2.5, which
    // holds the centre of a circle of radius 0.5 just short of 2.
    steps(30);

    EXPECT_EQ(runnerLog->collisions(), 1);
    EXPECT_GT(runner->transform().position().x, 1.5f);
    EXPECT_LT(runner->transform().position().x, 2.0f);
}

}  // namespace
}  // namespace physics_test
