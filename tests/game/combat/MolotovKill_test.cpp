#include <gtest/gtest.h>

#include <vector>

#include "game/core/MySingleton.h"
#include "game/soldiers/EnemyManager.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;

namespace {

// On Haukila with the game's real templates: a soldier burnt by a bottle is
// dead at once. Hidden while he waits to be removed, he no longer turns,
// walks or fires at the player standing in front of him.
TEST(MolotovKill, TheBurntSoldierStopsAtOnce) {
    testing_support::GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    t->loadSceneNow("Haukila");
    t.frames(2);
    t.tap(Key::C);  // past the briefing
    GameObject* soldier = t->find("Soldier1");
    GameObject* player = t->find("Player");
    ASSERT_NE(soldier, nullptr);
    ASSERT_NE(player, nullptr);
    // He alone is left to shoot: whatever hurts the player afterwards is his.
    for (GameObject* other : t->findAllWithTag("EnemySoldier")) {
        if (other != soldier) t->destroy(other);
    }
    for (const char* tag : {"Tank", "Friend"}) {
        for (GameObject* other : t->findAllWithTag(tag)) t->destroy(other);
    }
    // In the open field by the player's start, facing the player.
    soldier->transform().setPosition({-66, -29.5f, 0});
    soldier->transform().setRotation(180);
    player->transform().setPosition({-66, -32.5f, 0});
    player->transform().setRotation(0);
    ZamPlayer& record = MySingleton::Instance()->zamPlayer;
    record.GrenadeCount = 3;
    const int score = record.CurrentScore;
    t.frames(2);

    t.tap(Key::G);
    auto* enemy = soldier->getComponent<EnemyManager>();
    // The bottle flies where the throw sends it; the soldier stands a little way down its path.
    t.frames(1);
    const std::vector<GameObject*> bottles = t->findAllWithTag("MolotowCocktail");
    ASSERT_EQ(bottles.size(), 1u);
    const Vec3 from = bottles.front()->transform().position();
    t.frames(1);
    const Vec3 step = bottles.front()->transform().position() - from;
    ASSERT_GT(step.length(), 0.0f);
    soldier->transform().setPosition(from + step * (1.5f / step.length()));
    for (int i = 0; i < 60 && !enemy->IsDead; ++i) t.frames(1);
    ASSERT_TRUE(enemy->IsDead) << "the bottle marks him dead";
    EXPECT_EQ(record.CurrentScore, score + 100);
    const Vec3 where = soldier->transform().position();
    const float facing = soldier->transform().rotation();
    record.Health = 100;
    for (int i = 0; i < 100; ++i) {  // his two seconds, less a little
        t.frames(1);
        ASSERT_TRUE(soldier->activeInHierarchy()) << "removed only after two seconds";
        EXPECT_EQ(soldier->transform().position(), where) << "frame " << i;
        EXPECT_EQ(soldier->transform().rotation(), facing) << "frame " << i;
    }
    EXPECT_EQ(record.Health, 100) << "no shot from the dead soldier";
    t.frames(30);
    EXPECT_EQ(t->find("Soldier1"), nullptr) << "gone two seconds after the kill";
}

}  // namespace

}  // namespace game
