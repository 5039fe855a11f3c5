#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/Engine.h"
#include "game/autopilot/Autopilot.h"
#include "game/soldiers/EnemyManager.h"
#include "game/vehicles/MaximManager.h"
#include "tests/support/GameArena.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::GameArena;
using testing_support::playerRecord;

namespace {

// The autopilot on the soldier arena, on a map whose objective it is told;
// the corners widen its survey to the whole view.
class AutopilotArena : public ::testing::Test {
protected:
    void play(EnumZamScene map, Vec2 start) {
        for (const Vec2 corner : {Vec2{-12, -8}, Vec2{12, 8}}) t->scene().createObject("Corner")->transform().setPosition(corner);
        playerRecord().CurrentScene = map;
        playerRecord().BulletCount = 10;
        player()->transform().setPosition(start);
        t.frames(2);  // the body follows at the next physics step
    }
    // One frame of the autopilot's input.
    void frame() {
        t.frameWith([&](Input& input) { pilot.drive(*t, input); });
    }
    GameObject* player() { return t->find("Player"); }
    Vec2 at() { return player()->transform().position().xy(); }

    GameArena arena{"SoldierArena"};
    testing_support::GameTestEngine& t = arena.t;
    Autopilot pilot;
};

// A nest faces down the field, the player stands ahead of it and off to one
// side: walking straight at it would take him down its line of fire, where
// the sandbags cover the gunner. He goes round to the side and shoots the
// gunner from there.
TEST_F(AutopilotArena, TakesAMachineGunNestFromBesideItAndNeverWalksDownItsLineOfFire) {
    auto* nest = arena.spawn("MaximNest", {0, 4}, 180)->getComponent<MaximManager>();
    play(EnumZamScene::Juntusranta2, {-3, -6});
    int framesInFire = 0;
    for (int frames = 0; frames < 30 * 60 && !nest->ObjectiveDestroyed; ++frames) {
        frame();
        const Vec2 p = at();
        if (std::abs(p.x) < 1 && p.y < 2.4f) ++framesInFire;
    }
    EXPECT_TRUE(nest->ObjectiveDestroyed) << "the gunner is shot";
    EXPECT_EQ(framesInFire, 0) << "frames spent in front of the gun";
}

// A soldier faces the player a few steps away: the player fights him on the
// move, across the soldier's aim, not standing where the bullets are sent.
TEST_F(AutopilotArena, FightsASoldierSteppingAcrossHisAim) {
    GameObject* soldier = arena.spawn("EnemyPrivate", {0, 5}, 180);
    auto* enemy = soldier->getComponent<EnemyManager>();
    enemy->IsMoving = false;
    play(EnumZamScene::Bonus8, {0, -3});
    soldier->transform().setRotation(180);
    float across = 0;
    float along = 0;
    for (int frames = 0; frames < 5 * 60 && !enemy->IsDead; ++frames) {
        const Vec2 before = at();
        frame();
        const Vec2 step = at() - before;
        const Vec2 bearing = soldier->transform().position().xy() - before;
        const float radial = (step.x * bearing.x + step.y * bearing.y) / bearing.length();
        along += std::abs(radial);
        across += std::sqrt(std::max(0.0f, step.lengthSquared() - radial * radial));
    }
    EXPECT_TRUE(enemy->IsDead) << "the soldier is shot";
    EXPECT_GT(across, 1.0f) << "he moved while fighting";
    EXPECT_GT(across, 3 * along) << "across the soldier's aim, not toward or away from him";
}

}  // namespace

}  // namespace game
