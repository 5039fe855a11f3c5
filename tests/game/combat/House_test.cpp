/*
 * Tests how a house reacts to burning bottles, to a direct DestroyObjective call and to bullets.
 * Bottle contacts are made by calling the collision handlers by hand, which lets a test choose
 * whether the house or the bottle reacts first; the bullet test fires a real shot instead. The
 * rule behind the bottle tests is one countdown of four seconds and one score of 250, however many
 * strikes or calls arrive.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Engine.h"
#include "game/combat/HouseManager.h"
#include "game/combat/MolotowCocktailManager.h"
#include "tests/support/GameArena.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::GameArena;
using testing_support::HeardSounds;
using testing_support::playerRecord;

namespace {

class HouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        house = t->find("House")->getComponent<HouseManager>();
        t.frames(1);
    }
    // A burning bottle where it strikes the house, with the bottle's own contact rules.
    MolotowCocktailManager* bottleAt(Vec3 point) {
        GameObject* b = t->scene().createObject("Bottle");
        b->setTag("MolotowCocktail");
        b->transform().setPosition(point);
        b->addComponent<CircleCollider2D>()->radius = 0.1f;
        return b->addComponent<MolotowCocktailManager>();
    }
    // Passes a hand-made collision that names just the other object; the remaining fields are null
    // or empty, so the house handler has to manage without them.
    void houseFeels(Component& bottle) { house->onCollisionEnter(Collision2D{&bottle.gameObject(), nullptr, {}, {}}); }
    void bottleFeels(MolotowCocktailManager* bottle) { bottle->onCollisionEnter(Collision2D{&house->gameObject(), nullptr, {}, {}}); }
    static int score() { return playerRecord().CurrentScore; }

    GameArena arena{"HouseFixture"};
    // Refers into arena, so it must stay declared after it: members are initialized in declaration
    // order.
    testing_support::GameTestEngine& t = arena.t;
    HouseManager* house = nullptr;
};

TEST_F(HouseTest, OneStrikeBurnsTheHouseDownOnceFourSecondsLaterWhicheverHandlerRunsFirst) {
    for (bool houseFirst : {true, false}) {
        // Each round gets a fresh scene. SetUp has to follow the load, since the house pointer
        // from the earlier scene no longer counts.
        t->loadSceneNow("HouseFixture");
        SetUp();
        // The first round ends at 250, so the score goes back to 0 for the same totals to hold in
        // the second.
        playerRecord().CurrentScore = 0;
        HeardSounds heard;
        MolotowCocktailManager* bottle = bottleAt({1, 3.6f});
        if (houseFirst) {
            houseFeels(*bottle);
            bottleFeels(bottle);
        } else {
            bottleFeels(bottle);
            houseFeels(*bottle);
        }
        EXPECT_TRUE(house->ObjectiveAlreadyBeenHitByAMolotowCocktail);
        GameObject* fire = house->FireEffectOnMolotowCocktailHit.get();
        EXPECT_TRUE(fire->activeSelf());
        EXPECT_EQ(fire->transform().position(), (Vec3{1, 3.6f, 0}));
        EXPECT_EQ(heard.count(EnumAudioId::Fireburning), 1);
        // The two waits straddle the countdown: 3.9 s is still standing, 3.9 + 0.2 = 4.1 s is
        // destroyed.
        t.seconds(3.9);
        EXPECT_FALSE(house->ObjectiveDestroyed) << "not yet";
        EXPECT_EQ(score(), 0);
        t.seconds(0.2);
        EXPECT_TRUE(house->ObjectiveDestroyed);
        EXPECT_EQ(score(), 250) << (houseFirst ? "house first" : "bottle first");
        // Long enough for a second countdown, had both handlers started one, to run out and show
        // up as 500.
        t.seconds(5);
        EXPECT_EQ(score(), 250);
    }
}

TEST_F(HouseTest, LaterBottlesMoveTheFireAndSoundItButScoreNothing) {
    HeardSounds heard;
    for (Vec3 point : {Vec3{-1, 3.6f}, Vec3{1.5f, 3.6f}, Vec3{0, 6.4f}}) {
        houseFeels(*bottleAt(point));
        EXPECT_EQ(house->FireEffectOnMolotowCocktailHit->transform().position(), point);
        t.seconds(1);
    }
    // Each strike sounds once, also while the house already burns. The loop took 3 s, so the next
    // wait ends at 6 s, past the collapse.
    EXPECT_EQ(heard.count(EnumAudioId::Fireburning), 3);
    t.seconds(3);
    EXPECT_EQ(score(), 250);
    houseFeels(*bottleAt({2, 3.6f}));
    EXPECT_EQ(heard.count(EnumAudioId::Fireburning), 4) << "a destroyed house still shows fire";
    t.seconds(5);
    EXPECT_EQ(score(), 250);
}

TEST_F(HouseTest, DestroyObjectiveScoresOnceHoweverOftenItIsStarted) {
    HeardSounds heard;
    house->DestroyObjective();
    EXPECT_TRUE(house->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    t.seconds(1);
    house->DestroyObjective();
    houseFeels(*bottleAt({0, 3.6f}));
    // Measured from the first call: 1 + 3.1 = 4.1 s, so the second call at 1 s has not restarted
    // the countdown. The 2 s after that reach 6.1 s, beyond the 5 s at which a countdown of its
    // own would have ended.
    t.seconds(3.1);
    EXPECT_TRUE(house->ObjectiveDestroyed);
    t.seconds(2);
    EXPECT_EQ(score(), 250);
    EXPECT_EQ(heard.count(EnumAudioId::Fireburning), 1) << "only the bottle brings fire";
}

TEST_F(HouseTest, WithoutAFireEffectTheHouseLeavesBottlesToTheBottle) {
    // With no effect to show, the house's handler returns without marking itself hit, and the
    // bottle's handler is the one that starts the destruction.
    house->FireEffectOnMolotowCocktailHit = nullptr;
    HeardSounds heard;
    MolotowCocktailManager* bottle = bottleAt({0, 3.6f});
    houseFeels(*bottle);
    EXPECT_FALSE(house->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    EXPECT_EQ(heard.count(EnumAudioId::Fireburning), 0);
    bottleFeels(bottle);
    t.seconds(4.1);
    EXPECT_EQ(score(), 250) << "burnt down without visible fire";
}

TEST_F(HouseTest, BulletsAreStoppedAtOnceAndDoNoHarm) {
    t.tap(Key::Space);
    // Proves that a shot was fired; without it the empty list below would also pass if no bullet
    // had ever existed.
    ASSERT_EQ(t->findAllWithTag("Bullet").size(), 1u);
    t.seconds(0.3);
    EXPECT_TRUE(t->findAllWithTag("Bullet").empty()) << "long before the bullet's own lifetime of 0.65 s";
    EXPECT_FALSE(house->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    // Outlasts the four second countdown, so a destruction started unnoticed by the bullet would
    // show.
    t.seconds(5);
    EXPECT_FALSE(house->ObjectiveDestroyed);
}

}  // namespace

}  // namespace game
