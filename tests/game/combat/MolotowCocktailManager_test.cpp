/*
 * Throws real bottles at targets and lets the physics deliver the contacts. What happens depends
 * on the target: a tank or house breaks the bottle and starts its own destruction, an enemy
 * soldier is killed and the bottle vanishes, and other tags are flown past. The helpers clone a
 * bottle from the scene's templates, build simple targets and read visible or broken state.
 * Objects that may be destroyed during a test are held by Handle, which can be asked whether its
 * object still exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/combat/HouseManager.h"
#include "game/combat/MolotowCocktailManager.h"
#include "game/core/MySingleton.h"
#include "game/vehicles/TankManager.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;
using testing_support::playerRecord;

namespace {

// A tank above the origin and a house to the right of it; bottles are thrown at things from 1.5 units away.
class MolotowTest : public ::testing::Test {
protected:
    // Runs one frame so the scene's objects have started, then zeroes the score, because the tests
    // compare with absolute totals such as 500 or 250.
    void SetUp() override {
        t->loadSceneNow("MolotowFixture");
        tank = t->find("Tank")->getComponent<TankManager>();
        house = t->find("House")->getComponent<HouseManager>();
        t.frames(1);
        playerRecord().CurrentScore = 0;
    }

    // A bottle flying up at 8 units a second toward `target`, as the throw clones it.
    GameObject* throwAt(const GameObject& target, const char* bottle = "Templates/Bottle") {
        // Starts 2.5 units below the target's centre. At 8 units a second the usual wait of 0.3 s
        // covers 2.4 units, enough to touch the 0.8 box made by target(), whose lower edge is 2.1
        // units away.
        const Vec3 at = target.transform().position() - Vec3{0, 2.5f, 0};
        GameObject* b = t->instantiate(*t->find(bottle), at, 0);
        b->setActive(true);
        b->getComponent<Rigidbody2D>()->setVelocity({0, 8});
        // Stands for the thrower's time limit: a bottle that hits nothing is removed after 0.9 s,
        // about 7 units of flight.
        t->destroy(b, 0.9);
        return b;
    }
    // A soldier-like target: a still body with its look on a child.
    GameObject* target(const char* tag, Vec2 at) {
        GameObject* o = t->scene().createObject(tag);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
        // The renderer sits on a child, so code that hides a soldier has to search the children,
        // as visible() does.
        t->scene().createObject("Look", o)->addComponent<SpriteRenderer>();
        return o;
    }
    static bool visible(const GameObject& o) { return o.getComponentInChildren<SpriteRenderer>()->enabled(); }
    // Meaningful only after the bottle has run a frame, since a fresh clone still has the collider
    // off from its template.
    static bool broken(const GameObject& bottle) {
        return !bottle.getComponent<SpriteRenderer>()->enabled() && !bottle.getComponent<Collider2D>()->enabled();
    }

    GameTestEngine t;
    TankManager* tank = nullptr;
    HouseManager* house = nullptr;
};

TEST_F(MolotowTest, BottleSwitchesItselfOnAtStartUp) {
    Handle<GameObject> bottle = throwAt(*t->find("Tank"));
    // Checked before any frame has run; the bottle's own start-up turns the collider on during the
    // next one.
    EXPECT_FALSE(bottle->getComponent<Collider2D>()->enabled()) << "the template keeps it off";
    t.frames(1);
    EXPECT_TRUE(bottle->getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(bottle->getComponent<Collider2D>()->enabled());
}

TEST_F(MolotowTest, BottleOnATankBreaksAndDoomsItOnceASecondBottleOnlyBreaks) {
    Handle<GameObject> first = throwAt(*t->find("Tank"));
    t.seconds(0.3);
    ASSERT_TRUE(first);
    EXPECT_TRUE(broken(*first));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::molotov_braking));
    EXPECT_TRUE(tank->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    EXPECT_TRUE(t->find("Tank/Fire")->activeSelf());
    t.seconds(1);
    Handle<GameObject> second = throwAt(*t->find("Tank"));
    t.seconds(0.3);
    EXPECT_TRUE(broken(*second));
    // Counted from the first throw this reaches 0.3 + 1 + 0.3 + 3 = 4.6 s, and the score is read
    // at 6.6 s. The second bottle has broken by 1.6 s, which leaves 5 s for a wrongly started
    // second destruction to add its score.
    t.seconds(3);
    EXPECT_TRUE(tank->ObjectiveDestroyed);
    t.seconds(2);
    EXPECT_EQ(playerRecord().CurrentScore, 500) << "one destruction, one score";
}

TEST_F(MolotowTest, BottleOnAHouseStartsItsDestructionOnceWhicheverHandlerRunsFirst) {
    Handle<GameObject> first = throwAt(*t->find("House"));
    t.seconds(0.3);
    EXPECT_TRUE(broken(*first));
    EXPECT_TRUE(house->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    t.seconds(1);
    throwAt(*t->find("House"));
    // Times from the first throw: 0.3 + 1 + 2.5 = 3.8 s finds the house standing, and 0.4 more,
    // 4.2 s, finds it down. The second bottle in between must not postpone this.
    t.seconds(2.5);
    EXPECT_FALSE(house->ObjectiveDestroyed);
    t.seconds(0.4);
    EXPECT_TRUE(house->ObjectiveDestroyed);
    t.seconds(2);
    EXPECT_EQ(playerRecord().CurrentScore, 250);

    // A house without fire is set burning by the bottle alone.
    GameObject* bare = target("House", {40, 0});
    auto* plain = bare->addComponent<HouseManager>();
    throwAt(*bare);
    t.seconds(0.3);
    EXPECT_TRUE(plain->ObjectiveAlreadyBeenHitByAMolotowCocktail);
}

TEST_F(MolotowTest, BottleKillsAnEnemySoldierAtOnceAndScores) {
    Handle<GameObject> soldier = target("EnemySoldier", {-10, 0});
    Handle<GameObject> bottle = throwAt(*soldier);
    t.seconds(0.3);
    EXPECT_FALSE(bottle) << "the bottle goes at once";
    EXPECT_EQ(playerRecord().CurrentScore, 100);
    EXPECT_EQ(MySingleton::Instance()->runStats.Kills, 1);
    EXPECT_EQ(MySingleton::Instance()->runStats.ShotsHit, 0) << "a bottle is no shot";
    // The soldier object outlives the kill: it is hidden and its collider switched off at once,
    // while the removal follows within the next 2 s.
    ASSERT_TRUE(soldier);
    EXPECT_FALSE(visible(*soldier));
    EXPECT_FALSE(soldier->getComponent<Collider2D>()->enabled());
    // Clones carry the "(Clone)" suffix, so this finds the mark made by the kill and not its
    // template.
    Handle<GameObject> mark = t->findByName("ScoreMark(Clone)");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->activeInHierarchy());
    EXPECT_EQ(mark->transform().rotation(), 0);
    EXPECT_GT(mark->getComponent<Rigidbody2D>()->velocity().y, 0) << "floats up";
    t.seconds(2);
    EXPECT_FALSE(soldier);
    EXPECT_FALSE(mark);
}

// The score mark decides more than the picture: with a bottle that lacks one, the soldier is
// neither hidden nor scored, yet the bottle still goes at once and the soldier's delayed removal
// still runs.
TEST_F(MolotowTest, WithoutAScoreMarkTheSoldierIsOnlyRemovedLater) {
    Handle<GameObject> soldier = target("EnemySoldier", {-10, 0});
    Handle<GameObject> bottle = throwAt(*soldier, "Templates/PlainBottle");
    t.seconds(0.3);
    EXPECT_FALSE(bottle);
    ASSERT_TRUE(soldier);
    EXPECT_TRUE(visible(*soldier));
    EXPECT_EQ(playerRecord().CurrentScore, 0);
    t.seconds(2);
    EXPECT_FALSE(soldier);
}

TEST_F(MolotowTest, EverythingElseIsFlownPast) {
    for (const char* tag : {"General", "EnemySpy", "CannonShooter", "Tree", "Stone", "Player", "Untagged"}) {
        Handle<GameObject> thing = target(tag, {-20, 0});
        Handle<GameObject> bottle = throwAt(*thing);
        t.seconds(0.3);
        ASSERT_TRUE(bottle) << tag;
        EXPECT_FALSE(broken(*bottle)) << tag;
        EXPECT_TRUE(thing) << tag;
        EXPECT_TRUE(visible(*thing)) << tag;
        // Brings the round to 1 s, past the bottle's 0.9 s, so no bottle from this tag is left
        // flying when the next target takes the same place.
        t.seconds(0.7);
        EXPECT_TRUE(thing) << tag;
        t->destroy(thing.get());
    }
    EXPECT_EQ(playerRecord().CurrentScore, 0);
}

// A broken bottle stays in the scene until its lifetime ends, so it must be inert meanwhile. The
// objects are moved onto it at 0.3 s and 0.5 s, while it still exists.
TEST_F(MolotowTest, BrokenBottleStrikesNothingMore) {
    Handle<GameObject> bottle = throwAt(*t->find("House"));
    t.seconds(0.3);
    ASSERT_TRUE(broken(*bottle));
    // A soldier, then a tank, put right where the broken bottle lies.
    Handle<GameObject> soldier = target("EnemySoldier", bottle->transform().position().xy());
    t.seconds(0.2);
    EXPECT_TRUE(visible(*soldier));
    EXPECT_EQ(playerRecord().CurrentScore, 0);
    // Clears the spot, so the second half tests the tank alone against the bottle.
    t->destroy(soldier.get());
    t->find("Tank")->transform().setPosition(bottle->transform().position());
    t.seconds(0.2);
    EXPECT_FALSE(tank->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    // The waits now total 0.3 + 0.2 + 0.2 + 0.3 = 1 s, just beyond the 0.9 s set at the throw;
    // breaking neither shortened nor cancelled that removal.
    t.seconds(0.3);
    EXPECT_FALSE(bottle) << "gone with the thrower's lifetime";
}

}  // namespace

}  // namespace game
