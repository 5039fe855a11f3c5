/*
 * Checks the two things that track the player in the fixture scene: the camera, which keeps its
 * distance without turning, and a follower, which turns to face him. Positions are read right
 * after each frame, so a lag of even one frame would show.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "tests/support/GameTestEngine.h"

using namespace engine;
using testing_support::GameTestEngine;

namespace {

TEST(Camera, KeepsItsStartOffsetFromTheSoldierInTheSameFrame) {
    GameTestEngine t;
    t->loadSceneNow("AimCameraFixture");
    t.frames(1);
    GameObject* player = t->find("Player");
    GameObject* camera = t->find("Main Camera");
    player->getComponent<Rigidbody2D>()->setVelocity({3, -2});
    for (int i = 0; i < 20; ++i) {
        t.frames(1);
        const Vec3 p = player->transform().position();
        const Vec3 c = camera->transform().position();
        EXPECT_NEAR(c.x, p.x, 1e-5);
        EXPECT_NEAR(c.y, p.y + 10, 1e-5);
        EXPECT_NEAR(c.z, -10, 1e-5);
    }
    // Guards against a player who never moved, for whom the checks above would pass too. Twenty
    // frames at 3 units a second make about 1 unit at 60 frames a second.
    EXPECT_GT(player->transform().position().x, 0.5f) << "he did walk";
    EXPECT_EQ(camera->transform().rotation(), 0);
}

TEST(Camera, FollowerTurnsItsRightSideToThePlayer) {
    GameTestEngine t;
    t->loadSceneNow("AimCameraFixture");
    t.frames(1);
    GameObject* follower = t->find("Follower");
    EXPECT_NEAR(follower->transform().rotation(), 90, 1e-4) << "the player is straight above";
    follower->transform().setPosition({3, 0});
    t.frames(1);
    // From (3, 0) the player at the origin lies to the left, which is 180 for the right side.
    EXPECT_NEAR(follower->transform().rotation(), 180, 1e-4);
    follower->transform().setPosition({0, 0});
    t.frames(1);
    EXPECT_EQ(follower->transform().rotation(), 0) << "on the player itself";
}

}  // namespace
