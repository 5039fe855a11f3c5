/*
 * Measures how far explosions push the camera away from the place where it follows the player.
 * SetUp adds a CameraShake to the camera that CompleteCameraController already moves, and
 * shakeNow() subtracts the follow position so that only the shake is left. The tests then watch
 * this remainder frame by frame for its size, its fall with distance and its return to zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/player/CameraShake.h"
#include "game/player/CompleteCameraController.h"
#include "tests/support/GameArena.h"

namespace game {

using namespace engine;
using testing_support::GameArena;

namespace {

// The fixture's camera follows the player from 10 units below him; a shake is added after that rule.
class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        arena.t.frames(1);
        player = arena.t->find("Player");
        camera = arena.t->find("Main Camera");
        shake = camera->addComponent<CameraShake>();
        arena.t.frames(1);
    }
    // Zero when nothing shakes. With the player at (3, -2) the camera belongs at (3, 8), so a
    // camera at (3.1, 8) reads as a shake of (0.1, 0).
    Vec2 shakeNow() const {
        const Vec3 p = player->transform().position();
        const Vec3 c = camera->transform().position();
        return {c.x - p.x, c.y - (p.y + 10)};
    }
    static float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

    GameArena arena{"AimCameraFixture"};
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, AnExplosionNearByShakesTheCameraBrieflyAndTheFollowRuleHolds) {
    // The player keeps walking, so the shake has to be added to a place that changes every frame.
    player->getComponent<Rigidbody2D>()->setVelocity({3, -2});
    const Vec3 at = camera->transform().position();
    arena.spawn("TankShellExplosion", {at.x + 2, at.y, 0});
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        arena.t.frames(1);
        const Vec2 off = shakeNow();
        EXPECT_NEAR(off.x, shake->offset().x, 1e-4) << "the camera is the follow rule's place plus the shake only";
        EXPECT_NEAR(off.y, shake->offset().y, 1e-4);
        // Full amplitude on both axes at once would have a length of about 1.41 times the
        // amplitude, which still fits this bound.
        EXPECT_LE(length(off), shake->amplitude * 1.5f);
        largest = std::max(largest, length(off));
    }
    EXPECT_GT(largest, 0.1f) << "it did shake";
    arena.t.seconds(0.5);
    EXPECT_NEAR(length(shakeNow()), 0, 1e-5) << "and settles exactly on the follow rule's place";
}

TEST_F(CameraShakeTest, StrengthFallsWithDistanceAndFarExplosionsDoNotShake) {
    struct Case {
        float distance;
        bool shakes;
    };
    // Starts huge so that the first case passes the comparison. The distances must stay in rising
    // order, since each shake is compared with the one before it.
    float previous = 1e9f;
    for (Case c : {Case{1, true}, Case{6, true}, Case{10, true}, Case{13, false}, Case{40, false}}) {
        // Lets the previous shake die out; its rest would otherwise count toward this case's
        // largest value.
        arena.t.seconds(1);
        const Vec3 at = camera->transform().position();
        arena.spawn("TankShellExplosion", {at.x, at.y + c.distance, 0});
        float largest = 0;
        for (int i = 0; i < 24; ++i) {
            arena.t.frames(1);
            largest = std::max(largest, length(shakeNow()));
        }
        // The reach ends somewhere between 10 and 13 units: the first still shakes the camera, the
        // second does not.
        EXPECT_EQ(largest > 1e-5f, c.shakes) << c.distance;
        if (c.shakes) {
            EXPECT_LT(largest, previous) << "weaker farther away, at " << c.distance;
        }
        previous = largest;
    }
}

TEST_F(CameraShakeTest, WithoutAFollowRuleTheShakeLeavesTheCameraWhereItWas) {
    // With the follow rule off nothing puts the camera back each frame, so the shake has to remove
    // its last offset itself. If it did not, the offsets would add up and the camera would end
    // away from where it began.
    camera->getComponent<CompleteCameraController>()->setEnabled(false);
    const Vec3 before = camera->transform().position();
    shake->shake(1);
    arena.t.frames(5);
    // The two axes are added together so that a shake along either one is enough.
    EXPECT_GT(std::fabs(camera->transform().position().x - before.x) + std::fabs(camera->transform().position().y - before.y), 1e-4);
    arena.t.seconds(1);
    EXPECT_NEAR(camera->transform().position().x, before.x, 1e-5) << "no drift from the offsets it took back";
    EXPECT_NEAR(camera->transform().position().y, before.y, 1e-5);
}

}  // namespace

}  // namespace game
