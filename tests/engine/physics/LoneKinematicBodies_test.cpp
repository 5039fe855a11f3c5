#include <cmath>

#include "tests/support/PhysicsTest.h"

namespace physics_test {
namespace {

using testing_support::ContactLog;
using testing_support::PhysicsTest;

// Kinematic bodies that stand apart sit out Box2D's step; the game must not
// be able to tell.

TEST_F(PhysicsTest, StillKinematicBodyIsAsleepOnlyWhenTheGamePutsItToSleep) {
    for (bool putToSleep : {false, true}) {
        engine::GameObject* post = object("Post", {3, 4});
        engine::Rigidbody2D* body = rigidbody(post, engine::BodyType::Kinematic);
        circle(post, 0.5f);
        steps(3);
        if (putToSleep) body->sleep();
        for (int k = 0; k < 5; ++k) {
            steps(1);
            EXPECT_EQ(body->isSleeping(), putToSleep) << "step " << k;
        }
        t->destroy(post);
        steps(1);
    }
}

TEST_F(PhysicsTest, KinematicBodyThatStoodStillMovesByTheVelocityItIsGiven) {
    engine::GameObject* cart = object("Cart", {3, 4});
    engine::Rigidbody2D* body = rigidbody(cart, engine::BodyType::Kinematic);
    box(cart, {1, 1});
    steps(20);
    body->setVelocity({1, -2});
    steps(10);
    const engine::Vec3 moved = cart->transform().position();
    EXPECT_NEAR(moved.x, 3 + 10 * engine::Time::fixedDeltaTime, 1e-5);
    EXPECT_NEAR(moved.y, 4 - 20 * engine::Time::fixedDeltaTime, 1e-5);
    body->setVelocity({0, 0});
    steps(10);
    EXPECT_EQ(cart->transform().position(), moved);
}

// Box2D leaves alone a contact between two sleeping bodies, so the still
// body must take its part when a sleeping dynamic one lies on it.
TEST_F(PhysicsTest, SleepingDynamicBodyLaidOnAStillKinematicOneIsWokenAndPushedOff) {
    engine::GameObject* post = object("Post", {3, 4});
    rigidbody(post, engine::BodyType::Kinematic);
    box(post, {1, 1});
    steps(20);
    engine::GameObject* crate = object("Crate", {3, 4.6f});
    engine::Rigidbody2D* body = rigidbody(crate, engine::BodyType::Dynamic);
    circle(crate, 0.25f);
    ContactLog* heard = log(crate);
    // Asleep from its first step on: a velocity makes the body at once.
    body->setVelocity({0, 0});
    body->sleep();
    ASSERT_TRUE(body->isSleeping());
    // In the very step it arrives, as Box2D has it.
    steps(1);
    EXPECT_EQ(heard->collisions(), 1);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_GT(crate->transform().position().y, 4.6f);
}

// A bullet from afar reaches a body that has sat out every step until then.
TEST_F(PhysicsTest, FastDynamicBodyFromAfarHitsAStillKinematicBody) {
    engine::GameObject* post = object("Post", {20, 0});
    rigidbody(post, engine::BodyType::Kinematic);
    circle(post, 0.4f);
    steps(20);
    engine::GameObject* bullet = object("Bullet", {0, 0});
    engine::Rigidbody2D* body = rigidbody(bullet, engine::BodyType::Dynamic);
    body->continuousCollision = true;
    circle(bullet, 0.05f);
    ContactLog* heard = log(bullet);
    body->setVelocity({60, 0});
    steps(30);
    ASSERT_EQ(heard->collisions(), 1);
    EXPECT_EQ(heard->entries[0].other, "Post");
    EXPECT_LT(bullet->transform().position().x, 20 - 0.4f);
    EXPECT_EQ(post->transform().position(), engine::Vec3(20, 0, 0));
}

}  // namespace
}  // namespace physics_test
