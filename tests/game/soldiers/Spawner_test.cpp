/*
 * Checks when and where a Spawner copies its soldier template. The spawner tests its conditions at
 * 1 s and then every 5 s: the player must be more than 50 units away and fewer than 15 objects may
 * carry the tag EnemySoldier. Tests either run the clock to those times or set nextUpdate to 0 to
 * force a test in the next frame. Results are read by counting objects with the name of a clone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/soldiers/SoldierBase.h"
#include "game/soldiers/Spawner.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/SceneObjects.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;
using testing_support::liveObjectsNamed;

namespace {

// A spawner at the origin, an inactive soldier to copy, the player 60 units away.
class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneNow("SpawnerFixture");
        spawner = t->find("Spawner")->getComponent<Spawner>();
    }
    std::vector<GameObject*> spawned() { return liveObjectsNamed(t->scene(), "EnemySpawnable(Clone)"); }
    // Bare objects with nothing but a tag are enough, since the spawner counts by tag.
    void soldiersTagged(const char* tag, int n) {
        for (int k = 0; k < n; ++k) t->scene().createObject("Soldier")->setTag(tag);
    }
    // Runs to just past the first test, at 1 s.
    void firstTest() { t.seconds(1.05); }

    GameTestEngine t;
    Spawner* spawner = nullptr;
};

TEST_F(SpawnerTest, SpawnsOnlyWhenThePlayerIsFartherThan50) {
    struct Case {
        float x;
        std::size_t spawned;
    };
    // Gets start-up and the first regular test out of the way; a clone it made is taken off
    // through before.
    firstTest();
    std::size_t before = spawned().size();
    for (Case c : {Case{50.0f, 0}, Case{50.1f, 1}, Case{30, 0}, Case{0, 0}}) {
        // The distance is laid along y. The limit itself does not count as far: 50 spawns nothing,
        // 50.1 spawns one.
        t->find("Player")->transform().setPosition({0, c.x});
        spawner->nextUpdate = 0;  // test in the next frame
        t.frames(1);
        EXPECT_EQ(spawned().size() - before, c.spawned) << "player at " << c.x;
        before = spawned().size();
    }
}

TEST_F(SpawnerTest, SpawnsWhileFewerThan15OrdinarySoldiersAndEachSpawnerCountsTheOthersClones) {
    // A second spawner beside the first: with 14 soldiers the first adds the 15th and the second adds none.
    GameObject* second = t->scene().createObject("Spawner2");
    second->transform().setPosition({0, 5});
    second->addComponent<Spawner>();
    soldiersTagged("EnemySoldier", 14);
    firstTest();
    EXPECT_EQ(spawned().size(), 1u);
    // Runs past the second test at 6 s, where 15 soldiers are still not fewer than 15.
    t.seconds(5);
    EXPECT_EQ(spawned().size(), 1u) << "15 now";
}

TEST_F(SpawnerTest, FifteenOrdinarySoldiersStopItButGeneralsSpiesAndCannonShootersDoNotCount) {
    soldiersTagged("EnemySoldier", 15);
    firstTest();
    EXPECT_TRUE(spawned().empty());
    for (GameObject* soldier : t->findAllWithTag("EnemySoldier")) t->destroy(soldier);
    for (const char* tag : {"General", "EnemySpy", "CannonShooter"}) soldiersTagged(tag, 15);
    // Lets the destroyed soldiers disappear before the next test counts. nextUpdate still lies at
    // 6 s, so nothing spawns in this frame.
    t.frames(1);
    spawner->nextUpdate = 0;
    t.frames(1);
    EXPECT_EQ(spawned().size(), 1u);
}

// Notes the time of each new clone. Up to 21.5 s they should come at 1, 6, 11, 16 and 21, and five
// clones stay well below the limit of 15.
TEST_F(SpawnerTest, TestsOnWholeSecondsFiveApart) {
    std::vector<double> at;
    std::size_t seen = 0;
    while (t->time().time() < 21.5) {
        t.frames(1);
        if (spawned().size() != seen) {
            seen = spawned().size();
            at.push_back(t->time().time());
        }
    }
    ASSERT_EQ(at.size(), 5u);
    for (std::size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k], 1.0 + 5.0 * static_cast<double>(k), 0.02);
}

TEST_F(SpawnerTest, LateTestAlignsTheNextOneToTheWholeSecond) {
    firstTest();
    EXPECT_EQ(spawner->nextUpdate, 6);
    // Keeps the regular test at 6 s from running, so that the clock can reach 7.3 s.
    spawner->nextUpdate = 100;
    t.seconds(6.25);
    spawner->nextUpdate = 7;
    t.frames(1);
    ASSERT_GE(t->time().time(), 7.3);
    ASSERT_LT(t->time().time(), 8);
    // The test ran at about 7.3 s, and the next is due at 7 + 5 = 12, not at 12.3. A late test
    // therefore does not shift the later ones off the whole second.
    EXPECT_EQ(spawner->nextUpdate, 12);
}

TEST_F(SpawnerTest, SpawnedSoldierWalksOffInAWholeDegreeDirectionAndTheMarkerIsHidden) {
    t.frames(1);
    EXPECT_FALSE(t->find("Spawner")->getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(spawner->SpawnTemplate.get(), t->find("EnemySpawnable")) << "no object named Enemy here";
    EXPECT_EQ(spawner->Player.get(), t->find("Player"));
    // Moved after start-up, which shows that the position is read at each spawn and not kept from
    // the start.
    t->find("Spawner")->transform().setPosition({2, 3});
    t->find("Spawner")->transform().setRotation(45);
    std::set<float> directions;
    // Long enough for the five tests from 1 to 21 s.
    t.seconds(21);
    for (GameObject* soldier : spawned()) {
        EXPECT_TRUE(soldier->activeInHierarchy());
        EXPECT_TRUE(soldier->getComponent<SoldierBase>()->IsMoving);
        EXPECT_EQ(soldier->transform().position(), (Vec3{2, 3, 0}));
        const float r = soldier->transform().rotation();
        EXPECT_EQ(r, std::round(r));
        directions.insert(r);
    }
    // Directions are random and may repeat, so three different ones are enough.
    EXPECT_GE(directions.size(), 3u);
}

TEST_F(SpawnerTest, PrefersTheSoldierNamedEnemy) {
    // Created before the first frame, because the spawner looks for its template at start-up.
    // EnemySpawnable is there as well, so this shows which name wins.
    GameObject* enemy = t->scene().createObject("Enemy");
    enemy->setActive(false);
    t.frames(1);
    EXPECT_EQ(spawner->SpawnTemplate.get(), enemy);
}

TEST_F(SpawnerTest, WithoutATemplateItLogsAndSpawnsNothing) {
    t->destroy(t->find("EnemySpawnable"));
    t.frames(1);
    // Captured only from here on, so that the scene's own spawner, which has already started, adds
    // nothing to the count. The one message expected is from the new spawner.
    LogCapture log;
    t->scene().createObject("Spawner2")->addComponent<Spawner>();
    // Covers the tests at 1 and 6 s: the message comes once and is not repeated by each test.
    t.seconds(7);
    EXPECT_EQ(log.count(LogLevel::Error, "Spawner cannot find SpawnTemplate. Enemy named EnemySpawnable"), 1);
    EXPECT_TRUE(spawned().empty());
}

TEST_F(SpawnerTest, WithoutAPlayerItLogsAndSpawnsNothing) {
    t->destroy(t->find("Player"));
    t.frames(1);
    LogCapture log;
    t->scene().createObject("Spawner2")->addComponent<Spawner>();
    // Neither spawner may spawn here; without a player there is no distance to test.
    t.seconds(7);
    EXPECT_EQ(log.count(LogLevel::Error, "Spawner cannot find Player"), 1);
    EXPECT_TRUE(spawned().empty());
}

}  // namespace

}  // namespace game
