/*
 * Feeds physics numbers beyond what Box2D can work with and checks that the engine puts usable
 * ones in their place. Most tests let a body or shape join the world, capture the log, set the bad
 * value and run steps; the value may be taken at once or during a step, so the capture has to
 * begin before the change. Each report names the object, the setting, the allowed range and the
 * number used instead. The last test has ordinary values in an extreme layout and checks the
 * resulting motion.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/services/Log.h"
#include "tests/engine/physics/CaseName.h"
#include "tests/support/PhysicsTest.h"

using namespace engine;
using physics_test::CaseName;
using testing_support::PhysicsTest;

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

struct GameValueCase {
    std::string name;
    // Sets something Box2D cannot take on a dynamic crate that already moves.
    std::function<void(GameObject& crate, Rigidbody2D& body)> set;
    // Found as a substring, so it need not be the whole line.
    std::string logged;  // part of the one error
};

class GameValues : public PhysicsTest, public ::testing::WithParamInterface<GameValueCase> {};

// Game code can set anything; the body gets the nearest number Box2D takes,
// and one error says so, however many steps it stays wrong.
TEST_P(GameValues, AreClampedWithOneErrorAndTheBodyMovesOn) {
    GameObject* crate = object("Crate", {0, 0});
    Rigidbody2D* body = rigidbody(crate, BodyType::Dynamic);
    circle(crate, 0.5f);
    steps(1);
    body->setVelocity({1, 0});
    // Starts after the crate has joined the world and before the bad value is set, so it holds
    // what that value causes.
    LogCapture log;
    GetParam().set(*crate, *body);
    // The bad value is not put right during these steps, so a report at each step would be counted
    // up to 30 times.
    steps(30);
    EXPECT_EQ(log.count(LogLevel::Error, GetParam().logged), 1);
    // Read back from the transform: an infinity or NaN that got into the simulation would come out
    // here.
    const Vec3 p = crate->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
}

// A number outside the range goes to the nearer end, so a drag of -1 becomes 0 and an impulse of
// -1e38 becomes -1e9 with its sign kept. NaN has no nearer end and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Physics, GameValues,
    ::testing::Values(GameValueCase{"NegativeLinearDrag", [](GameObject&, Rigidbody2D& b) { b.linearDrag = -1; },
                                    "'Crate': Rigidbody2D.linearDrag -1 is outside [0, 1e+06]; 0 is used"},
                      GameValueCase{"NaNAngularDrag", [](GameObject&, Rigidbody2D& b) { b.angularDrag = std::nanf(""); },
                                    "'Crate': Rigidbody2D.angularDrag nan is outside [0, 1e+06]; 0 is used"},
                      GameValueCase{"InfiniteMass", [](GameObject&, Rigidbody2D& b) { b.mass = infinity; },
                                    "'Crate': Rigidbody2D.mass inf is outside [0, 1e+06]; 1e+06 is used"},
                      GameValueCase{"InfinitePosition",
                                    [](GameObject& o, Rigidbody2D&) {
                                        o.transform().setPosition({infinity, 0});
                                    },
                                    "'Crate': position inf is outside [-1e+06, 1e+06]; 1e+06 is used"},
                      GameValueCase{"InfiniteRotation", [](GameObject& o, Rigidbody2D&) { o.transform().setRotation(-infinity); },
                                    "'Crate': rotation -inf is outside [-1e+07, 1e+07]; -1e+07 is used"},
                      GameValueCase{"HugeVelocity",
                                    [](GameObject&, Rigidbody2D& b) {
                                        b.setVelocity({1e30f, 0});
                                    },
                                    "'Crate': Rigidbody2D velocity 1e+30 is outside [-1e+06, 1e+06]; 1e+06 is used"},
                      GameValueCase{"NaNAngularVelocity", [](GameObject&, Rigidbody2D& b) { b.setAngularVelocity(std::nanf("")); },
                                    "'Crate': Rigidbody2D angular velocity nan is outside [-1e+08, 1e+08]; 0 is used"},
                      GameValueCase{"HugeImpulse",
                                    [](GameObject&, Rigidbody2D& b) {
                                        b.addForce({0, -1e38f}, ForceMode::Impulse);
                                    },
                                    "'Crate': Rigidbody2D force -1e+38 is outside [-1e+09, 1e+09]; -1e+09 is used"},
                      GameValueCase{"HugeRadius", [](GameObject& o, Rigidbody2D&) { o.getComponent<CircleCollider2D>()->radius = 1e30f; },
                                    "'Crate': collider's size times scale 1e+30 is outside [0, 10000]; 10000 is used"}),
    CaseName{});

TEST_F(PhysicsTest, ARepeatedBadValueIsReportedOncePerSettingAndAnotherSettingStillGetsItsOwn) {
    GameObject* crate = object("Crate", {0, 0});
    Rigidbody2D* body = rigidbody(crate, BodyType::Dynamic);
    circle(crate, 0.5f);
    steps(1);
    LogCapture log;
    // Sets -1, -2, -3, -4 and -5 in turn. Only the first may be reported, although each is a new
    // bad value.
    for (int i = 0; i < 5; ++i) {
        body->linearDrag = -1.0f - static_cast<float>(i);  // a change every step makes the body take it again
        steps(1);
    }
    // A different setting of the same body, so the silence about linearDrag must not cover it.
    body->angularDrag = -1;
    steps(1);
    EXPECT_EQ(log.count(LogLevel::Error, "'Crate': Rigidbody2D.linearDrag -1 is outside [0, 1e+06]; 0 is used"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "'Crate': Rigidbody2D.angularDrag -1 is outside [0, 1e+06]; 0 is used"), 1);
    // The counts above look for the text with -1 only. This total is what would catch reports for
    // -2 to -5.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PhysicsTest, AScaleTooLargeForBox2DMakesTheLargestShapeItTakes) {
    GameObject* wall = object("Wall", {0, 0});
    // The range applies to the half side: 1 * 1e20 / 2 = 5e19 is cut to 10000. Both axes are too
    // large, yet one error is expected.
    wall->transform().setLocalScale({1e20f, 1e20f, 1});
    LogCapture log;
    box(wall, {1, 1});
    // Lies inside the enlarged wall but away from the two points probed below, so it cannot be the
    // collider they find.
    GameObject* ball = object("Ball", {0, 6000});
    rigidbody(ball, BodyType::Dynamic);
    circle(ball, 0.5f);
    steps(2);
    EXPECT_EQ(log.count(LogLevel::Error, "'Wall': collider's size times scale 5e+19 is outside [0, 10000]; 10000 is used"), 1);
    EXPECT_EQ(physics.overlapPoint({4999, 4999}), wall->getComponent<BoxCollider2D>()) << "a box of half side 10000";
    // Just beyond the half side of 10000, which shows that the shape was cut to the limit.
    EXPECT_EQ(physics.overlapPoint({0, 10001}), nullptr);
}

// Box2D sums a body's inertia in floats about its origin and gives up when a
// small shape lies far from it; the engine does that sum itself.
TEST_F(PhysicsTest, ASmallShapeFarFromItsBodyTurnsAndMovesWithTheSetMass) {
    GameObject* raft = object("Raft", {0, 0});
    Rigidbody2D* body = rigidbody(raft, BodyType::Dynamic);
    body->mass = 2;
    // Without drag the spin set below should still be 90 after a second.
    body->angularDrag = 0;
    // The collider sits on a child without a body of its own and counts towards the raft's body.
    // The raft has no other shape, so the centre of mass is 1000 units from its origin.
    circle(object("Float", {1000, 0}, raft), 0.1f);
    steps(1);
    body->addForce({0, 4}, ForceMode::Impulse);
    steps(50);  // one second
    EXPECT_NEAR(body->velocity().y, 2, 1e-3) << "4 N s on 2 kg";
    // 2 units a second for one second. The push acts on the body as a whole and must not turn it.
    EXPECT_NEAR(t->find("Raft/Float")->transform().position().y, 2, 0.05);
    // In degrees a second, so the 50 steps of 0.02 s make a quarter turn.
    body->setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(body->angularVelocity(), 90, 0.5);
    // A turn about the raft's origin would have carried the shape from x = 1000 to near 0.
    EXPECT_NEAR(t->find("Raft/Float")->transform().position().x, 1000, 0.1) << "it spins about its shape, far from its origin";
    EXPECT_NEAR(raft->transform().rotation(), 90, 1);
}

}  // namespace
