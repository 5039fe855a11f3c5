/*
 * Runs trucks on the headless game engine and compares their heading and travel with a course
 * worked out from the game clock. The tests build trucks through the fixture's helper, let frames
 * pass, then read the transforms back. Where a truck moves, its baseline is sampled after a
 * start-up frame, so only steady driving is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "game/vehicles/TruckManager.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;

namespace {

class TruckTest : public ::testing::Test {
protected:
    GameObject* truck(Vec2 at, float rotation) {
        GameObject* o = t->scene().createObject("Truck");
        o->transform().setPosition(at);
        o->transform().setRotation(rotation);
        o->addComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
        o->addComponent<BoxCollider2D>()->size = {1.5f, 3};
        o->addComponent<TruckManager>();
        return o;
    }
    GameTestEngine t;
};

TEST_F(TruckTest, WeavesAboutOneDegreeOnTheFixedWaveAndRollsOneUnitASecond) {
    GameObject* a = truck({0, 0}, 0);
    t.frames(1);  // start-up
    const double t0 = t->time().time();
    const Vec3 p0 = a->transform().position();
    t.seconds(3);
    const double t1 = t->time().time();
    // The heading follows the integral of sin(35 + t): cos(35 + t0) - cos(35 + t1).
    EXPECT_NEAR(a->transform().rotation(), std::cos(35 + t0) - std::cos(35 + t1), 0.05);
    // The straight-line distance can stand in for the path length because the heading strays at
    // most 2 degrees: 3 * cos(2°) is about 2.998, well within the tolerance.
    EXPECT_NEAR(distance(a->transform().position(), p0), t1 - t0, 0.01);
    float widest = 0;
    for (int k = 0; k < 400; ++k) {
        t.frames(1);
        widest = std::max(widest, std::fabs(a->transform().rotation()));
    }
    // The truck starts at 0 and a difference of two cosines never exceeds 2, which leaves 0.05 for
    // stepping error.
    EXPECT_LT(widest, 2.05f) << "at most about a degree either side of the mean course";
}

TEST_F(TruckTest, AllTrucksWeaveInStepAndNoContactTurnsThem) {
    GameObject* a = truck({0, 0}, 0);
    GameObject* b = truck({10, 0}, 90);
    t.seconds(1);
    // Made a second after the others, so it keeps step only if the wave follows the shared clock
    // and not each truck's own age.
    GameObject* late = truck({20, 0}, 0);
    // A stone right in front of the first truck.
    GameObject* stone = t->scene().createObject("Stone");
    stone->setTag("Stone");
    stone->transform().setPosition({0, 2.5f});
    stone->addComponent<BoxCollider2D>()->size = {4, 1};
    t.frames(1);
    // Changes are compared, not headings, since the trucks start at different angles and times.
    const float a0 = a->transform().rotation(), b0 = b->transform().rotation(), late0 = late->transform().rotation();
    t.seconds(4);
    EXPECT_NEAR(a->transform().rotation() - a0, b->transform().rotation() - b0, 1e-3);
    EXPECT_NEAR(a->transform().rotation() - a0, late->transform().rotation() - late0, 1e-3);
    // The stone covers y from 2 to 3; after about 5 s at one unit a second the truck's centre is
    // near 5.
    EXPECT_GT(a->transform().position().y, 3.5f) << "kept its line through the stone";
    EXPECT_NEAR(a->transform().position().x, 0, 0.2);
}

TEST_F(TruckTest, ParkedTruckStaysWhereTheSceneLeftIt) {
    GameObject* a = truck({3, 4}, 20);
    // Cleared before the first frame, so the exact comparisons below hold from the scene's own
    // values.
    a->getComponent<TruckManager>()->IsMoving = false;
    t.seconds(2);
    EXPECT_EQ(a->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(a->transform().rotation(), 20);
}

}  // namespace

}  // namespace game
