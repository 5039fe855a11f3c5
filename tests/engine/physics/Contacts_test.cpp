/*
 * Runs small physics scenes and checks which components hear of a contact, how often, in what
 * order and with what data. A scene is built from bodies, colliders and logging components,
 * stepped until things have met, and then judged by the logs and positions. Later tests hang a
 * reaction on a log so that it destroys, disables or deactivates something in the middle of
 * delivery; those count in local variables, because the logs may not outlive the run.
 * Parameterised suites take their test names from the cases themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/engine/physics/CaseName.h"
#include "tests/support/PhysicsTest.h"

namespace physics_test {
namespace {

using testing_support::ContactLog;
using testing_support::PhysicsTest;

using engine::BodyType;
using engine::Collision2D;
using engine::GameObject;
using engine::Vec2;

// Adds nothing to its base; it gives these tests a suite name of their own.
class PhysicsContacts : public PhysicsTest {};

TEST_F(PhysicsContacts, CollisionReachesBothSidesOnceWithPointAndNormal) {
    GameObject* ball = object("Ball", {0, 0});
    rigidbody(ball, BodyType::Dynamic)->setVelocity({10, 0});
    circle(ball, 0.5f);
    ContactLog* ballLog = log(ball);
    // A second listener on the same object, switched off, shows that delivery looks at each
    // component and not just at the object.
    ContactLog* muted = log(ball);
    muted->setEnabled(false);
    GameObject* wall = object("Wall", {3, 0});
    box(wall, {1, 4});
    ContactLog* wallLog = log(wall);

    steps(30);

    // Asserted first because the checks below index entry 0 of both logs.
    ASSERT_EQ(ballLog->entries.size(), 1u);
    ASSERT_EQ(wallLog->entries.size(), 1u);
    EXPECT_EQ(ballLog->collisions(), 1);
    EXPECT_EQ(ballLog->entries[0].other, "Wall");
    EXPECT_EQ(wallLog->entries[0].other, "Ball");
    // The wall is 1 wide around x = 3, so its near face lies at 2.5; the ball touches it with its
    // centre at 2.0, which is why it must end up left of that.
    EXPECT_NEAR(ballLog->entries[0].point.x, 2.5f, 0.05f);
    EXPECT_NEAR(ballLog->entries[0].point.y, 0, 0.05f);
    // Each side's normal points at the other.
    EXPECT_NEAR(ballLog->entries[0].normal.x, 1, 1e-3f);
    EXPECT_NEAR(wallLog->entries[0].normal.x, -1, 1e-3f);
    EXPECT_LT(ball->transform().position().x, 2.0f);
    EXPECT_TRUE(muted->entries.empty());
}

struct KindCase {
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    bool ballIsTrigger;
    bool wallIsTrigger;
    bool expectTrigger;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one PhysicsTest already has.
class PhysicsContactKind : public PhysicsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PhysicsContactKind, EitherSideATriggerMakesItATrigger) {
    const KindCase& c = GetParam();
    GameObject* ball = object("Ball", {0, 0});
    rigidbody(ball, BodyType::Dynamic)->setVelocity({10, 0});
    circle(ball, 0.5f, c.ballIsTrigger);
    ContactLog* ballLog = log(ball);
    GameObject* wall = object("Wall", {3, 0});
    box(wall, {1, 4}, c.wallIsTrigger);
    ContactLog* wallLog = log(wall);

    steps(60);

    for (ContactLog* l : {ballLog, wallLog}) {
        EXPECT_EQ(l->triggers(), c.expectTrigger ? 1 : 0) << l->gameObject().name();
        EXPECT_EQ(l->collisions(), c.expectTrigger ? 0 : 1) << l->gameObject().name();
    }
    // A trigger pushes nothing: the ball went through.
    EXPECT_EQ(ball->transform().position().x > 4, c.expectTrigger);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContactKind,
                         ::testing::Values(KindCase{"BothSolid", false, false, false}, KindCase{"BallTrigger", true, false, true},
                                           KindCase{"WallTrigger", false, true, true}, KindCase{"BothTriggers", true, true, true}),
                         CaseName());

TEST_F(PhysicsContacts, ColliderOnAChildAlsoReachesTheRigidbodyObject) {
    GameObject* tank = object("Tank", {0, 0});
    rigidbody(tank, BodyType::Dynamic)->setVelocity({10, 0});
    // The child has a collider but no body of its own, so its box belongs to the tank's body.
    GameObject* hull = object("Hull", {0.5f, 0}, tank);
    box(hull, {1, 1});
    std::vector<std::string> heard;
    for (GameObject* o : {tank, hull}) {
        log(o)->react = [&](ContactLog& self, const Collision2D& c) { heard.push_back(self.gameObject().name() + ":" + c.other->name()); };
    }
    GameObject* wall = object("Wall", {4, 0});
    box(wall, {1, 4});
    ContactLog* wallLog = log(wall);

    steps(30);

    // The collider's own object first, then the one carrying its body.
    EXPECT_EQ(heard, (std::vector<std::string>{"Hull:Wall", "Tank:Wall"}));
    // Two objects on the tank's side heard the contact, yet for the wall it is one collision,
    // reported with the collider's object and not the body's.
    ASSERT_EQ(wallLog->entries.size(), 1u);
    EXPECT_EQ(wallLog->entries[0].other, "Hull");
    // The child's box rode on the tank's body and stopped it.
    EXPECT_LT(tank->transform().position().x, 3.0f);
}

// What the first component to hear of a contact does; everything after it must then hear nothing.
struct HandlerCase {
    const char* name;
    std::function<void(ContactLog& self, const Collision2D& c)> act;
    // Two objects with two logs each give 4 deliveries when nothing interferes; 1 means that the
    // acting handler was the last to hear anything.
    int expectedDeliveries;
};

class PhysicsContactHandler : public PhysicsTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(PhysicsContactHandler, WhatAHandlerDestroysOrDisablesHearsNoMore) {
    const HandlerCase& c = GetParam();
    // Counted here: the logs themselves may be gone by the end.
    int deliveries = 0;
    // Both balls move, so either may be told first. They are set up alike, which keeps the
    // expected counts independent of that order.
    for (auto [name, x, vx] : {std::tuple{"Left", -2.0f, 10.0f}, std::tuple{"Right", 2.0f, -10.0f}}) {
        GameObject* o = object(name, {x, 0});
        rigidbody(o, BodyType::Dynamic)->setVelocity({vx, 0});
        circle(o, 0.5f);
        log(o)->react = [&](ContactLog& self, const Collision2D& collision) {
            // Acts on the first delivery only; later ones, if there are any, are just counted.
            if (++deliveries == 1) c.act(self, collision);
        };
        // The second log on each object shows that delivery also stops between components of one
        // object, not only between the two sides.
        log(o)->react = [&](ContactLog&, const Collision2D&) { ++deliveries; };
    }

    steps(30);

    EXPECT_EQ(deliveries, c.expectedDeliveries);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContactHandler,
    ::testing::Values(
        HandlerCase{"NothingDone", [](ContactLog&, const Collision2D&) {}, 4},
        HandlerCase{"OtherObjectDestroyed", [](ContactLog& self, const Collision2D& c) { self.engine().destroy(c.other.get()); }, 1},
        HandlerCase{"OwnObjectDestroyed", [](ContactLog& self, const Collision2D&) { self.engine().destroy(&self.gameObject()); }, 1},
        HandlerCase{"OtherColliderDestroyed", [](ContactLog& self, const Collision2D& c) { self.engine().destroy(c.otherCollider.get()); },
                    1},
        HandlerCase{"OtherColliderDisabled", [](ContactLog&, const Collision2D& c) { c.otherCollider->setEnabled(false); }, 1},
        HandlerCase{"OwnObjectDeactivated", [](ContactLog& self, const Collision2D&) { self.gameObject().setActive(false); }, 1}),
    CaseName());

struct PiercingCase {
    const char* name;
    bool destroyOnHit;
    std::size_t bulletHears;
    // An upper limit, since the order within a contact is left open: with the bullet destroyed on
    // its first hit, the target may have heard of it already or not at all.
    std::size_t targetsHearAtMost;
};

class PhysicsPiercing : public PhysicsTest, public ::testing::WithParamInterface<PiercingCase> {};

TEST_P(PhysicsPiercing, BulletGoneOnItsFirstHitNeverReachesTheSecondTarget) {
    const PiercingCase& c = GetParam();
    GameObject* bullet = object("Bullet", {0, 0});
    rigidbody(bullet, BodyType::Dynamic)->setVelocity({10, 0});
    // A trigger, so that the first target does not stop or deflect the bullet before it touches
    // the other.
    circle(bullet, 0.5f, true);
    // Counted here: the bullet may be gone by the end.
    std::size_t bulletHeard = 0;
    log(bullet)->react = [&](ContactLog& self, const Collision2D&) {
        ++bulletHeard;
        if (c.destroyOnHit) self.engine().destroy(&self.gameObject());
    };
    // Side by side across its path, so that both contacts begin in the same step.
    std::size_t targetsHeard = 0;
    std::vector<ContactLog*> targets;
    // Each box is 0.5 high, so together they cover 0.15 to 0.65 above and below the path. The
    // bullet reaches 0.5 to each side and meets both at the same x by symmetry.
    for (float y : {-0.4f, 0.4f}) {
        GameObject* target = object("Target", {3, y});
        box(target, {1, 0.5f});
        // These pointers stay valid to the end, because only the bullet is ever destroyed.
        targets.push_back(log(target));
    }

    steps(30);

    for (ContactLog* target : targets) targetsHeard += target->entries.size();
    EXPECT_EQ(bulletHeard, c.bulletHears);
    // The first contact may reach its target before the bullet's own handler runs.
    EXPECT_LE(targetsHeard, c.targetsHearAtMost);
    // With the bullet left alive the limit is not enough: both targets must have heard it, exactly
    // once each in total.
    if (!c.destroyOnHit) {
        EXPECT_EQ(targetsHeard, 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsPiercing,
                         ::testing::Values(PiercingCase{"BulletStays", false, 2, 2}, PiercingCase{"BulletDestroyedOnHit", true, 1, 1}),
                         CaseName());

}  // namespace
}  // namespace physics_test
