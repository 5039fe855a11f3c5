#include <gtest/gtest.h>

#include "game/combat/Bullet.h"
#include "game/core/MySingleton.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;

namespace {

// The training camp is for learning: its soldiers stand as targets, its tank
// drives but never fires, and no spawner sends more. A player who stands in
// front of them all for half a minute is unhurt.
TEST(TrainingCampTargets, NothingInTheCampHurtsThePlayer) {
    testing_support::GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    t->loadSceneNow("TrainingCamp");
    t.frames(2);
    t.tap(Key::C);
    GameObject* player = t->find("Player");
    GameObject* tank = t->find("TrainingTank");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(tank, nullptr);
    player->transform().setPosition({0, 14});  // in the guards' sight, by the tank's road
    const Vec3 tankStart = tank->transform().position();
    const std::size_t soldiers = t->findAllWithTag("EnemySoldier").size();
    ASSERT_EQ(soldiers, 3u);

    int hostileBullets = 0;
    for (int i = 0; i < 30 * 60; ++i) {
        t.frames(1);
        for (GameObject* b : t->findAllWithTag("Bullet")) {
            const auto* bullet = b->getComponent<Bullet>();
            // The camp's friends still fire at the targets.
            if (bullet && bullet->enumBulletSourceTag != Bullet::EnumBulletSourceTag::FriendBulletSource) ++hostileBullets;
        }
        ASSERT_GT(MySingleton::Instance()->zamPlayer.Health, 99) << "after " << i << " frames";
    }
    EXPECT_EQ(hostileBullets, 0) << "no one on the enemy's side fires";
    EXPECT_LE(t->findAllWithTag("EnemySoldier").size(), soldiers) << "no spawner sends more";
    EXPECT_GT(distance(tank->transform().position(), tankStart), 1.0f) << "the tank drives";
}

}  // namespace

}  // namespace game
