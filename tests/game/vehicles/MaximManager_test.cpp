/*
 * Drives a machine-gun nest with its crew through bursts, the gunner's death and the nest being
 * switched off. The fixture spawns the nest, keeps the player far below it, and lets tests start
 * bursts through shootNow(). Shots are counted by their sound, so a skipped shot adds nothing to
 * shots(). Game time moves only when a test runs frames or seconds, and the waits are chosen to
 * end just before or just after an expected event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/soldiers/EnemyManager.h"
#include "game/vehicles/MaximManager.h"
#include "tests/support/GameArena.h"
#include "tests/support/HeardSounds.h"

namespace game {

using namespace engine;
using testing_support::GameArena;
using testing_support::HeardSounds;

namespace {

// A nest with its crew and nobody in sight; tests pull the trigger.
class MaximTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->find("Player")->transform().setPosition({0, -30});
        t.frames(2);  // the player's body follows at the next physics step
        GameObject* object = arena.spawn("MaximNest", {0, 0});
        nest = object->getComponent<MaximManager>();
        gunner = object->findChild("MaximGunner")->getComponent<EnemyManager>();
        t.frames(1);
    }
    // The burst length the nest is about to draw: nothing else draws while it fires.
    int nextBurst() const {
        // Drawing from a copy leaves the engine's generator where it was, so the nest later draws
        // this same number. The upper bound is left out: range(1, 10) gives 1 to 9.
        Random copy = t->random();
        return copy.range(1, 10);
    }
    int shots() const { return heard.count(EnumAudioId::Maxim_accelerator_sustained_single); }

    GameArena arena{"SoldierArena"};
    testing_support::GameTestEngine& t = arena.t;
    MaximManager* nest = nullptr;
    EnemyManager* gunner = nullptr;
    HeardSounds heard;
};

TEST_F(MaximTest, BurstsHaveOneToNineShotsATenthOfASecondApart) {
    int fewest = 100, most = 0;
    for (int burst = 0; burst < 150; ++burst) {
        heard.clear();
        nest->shootNow();
        // Nine shots a tenth apart take 0.9 s, so even the longest burst is over before the next
        // request, which would otherwise be ignored.
        t.seconds(1.1);
        const std::vector<double> at = heard.times(EnumAudioId::Maxim_accelerator_sustained_single);
        for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.1, 1.0 / 60 + 1e-6);
        fewest = std::min(fewest, shots());
        most = std::max(most, shots());
    }
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 9);
}

TEST_F(MaximTest, FirstShotComesATenthAfterTheRequest) {
    nest->shootNow();
    t.seconds(0.09);
    EXPECT_EQ(shots(), 0);
    t.seconds(0.03);
    EXPECT_EQ(shots(), 1);
}

TEST_F(MaximTest, RequestsDuringABurstNeitherRestartNorLengthenIt) {
    const int expected = nextBurst();
    nest->shootNow();
    // Stopping two frames early keeps the last request inside the burst: 4 shots take 24 frames
    // and the loop runs 22. A request after the end would start a second burst.
    const int framesOfBurst = static_cast<int>(expected * 6) - 2;  // 0.1 s is six frames
    for (int i = 0; i < framesOfBurst; ++i) {
        t.frames(1);
        nest->shootNow();
    }
    t.seconds(2);
    EXPECT_EQ(shots(), expected);
    EXPECT_EQ(static_cast<int>(t->findAllWithTag("Bullet").size()), 0) << "each bullet goes after 1.5 s";
}

TEST_F(MaximTest, TheShotWhoseWaitHasBegunComesAfterTheGunnersDeathThenNoMore) {
    // Reseeds until the coming burst has at least three shots; with fewer, a third shot could not
    // be shown to be held back.
    for (std::uint64_t seed = 1; nextBurst() < 3; ++seed) t->random().seed(seed);
    nest->shootNow();
    while (shots() == 0) t.frames(1);
    gunner->SetIsDead();
    EXPECT_TRUE(nest->ObjectiveDestroyed);
    t.seconds(1.5);
    EXPECT_EQ(shots(), 2);
    nest->shootNow();
    t.seconds(1.5);
    EXPECT_EQ(shots(), 2) << "a destroyed nest's burst ends at its first check";
}

TEST_F(MaximTest, FiresAlongItsOwnFacingFromTheMuzzle) {
    // Turning by -90 degrees points the nest's upward facing along +x, so the speed of 15 must
    // show up in v.x.
    nest->transform().setRotation(-90);
    nest->shootNow();
    t.seconds(0.12);
    std::vector<GameObject*> bullets = t->findAllWithTag("Bullet");
    ASSERT_EQ(bullets.size(), 1u);
    const Vec2 v = bullets[0]->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, 15, 0.01);
    EXPECT_LE(std::fabs(v.y), 1.0f + 1e-4f) << "only the bullet's own drift";
    EXPECT_NEAR(bullets[0]->transform().rotation(), -90, 1e-3);
}

TEST_F(MaximTest, MissingTemplateSkipsEveryShotWithANote) {
    const int expected = nextBurst();
    nest->bulletTemplate = nullptr;
    LogCapture log;
    nest->shootNow();
    t.seconds(1.1);
    // The burst still runs its full count, with one note for each shot skipped.
    EXPECT_EQ(log.count(LogLevel::Info, "bulletTemplate == null"), expected);
    EXPECT_EQ(shots(), 0);
    EXPECT_TRUE(t->findAllWithTag("Bullet").empty());
}

TEST_F(MaximTest, GunnerGoneWithoutDyingIsFoundAtTheNextCheckAndAtEveryOneAfter) {
    t->destroy(&gunner->gameObject());
    LogCapture log;
    // Stops just short of the ten-second check, so the flag is still unset; the next 0.3 s carries
    // the nest past it.
    t.seconds(9.8);
    EXPECT_FALSE(nest->ObjectiveDestroyed);
    nest->shootNow();
    t.seconds(0.3);
    EXPECT_EQ(shots(), 0) << "no gunner, no burst";
    EXPECT_TRUE(nest->ObjectiveDestroyed);
    EXPECT_EQ(log.count(LogLevel::Warning, "ValidityChecker found one MaximGunner skeleton"), 1);
    t.seconds(10);
    EXPECT_EQ(log.count(LogLevel::Warning, "ValidityChecker found one MaximGunner skeleton"), 2);
}

TEST_F(MaximTest, FiresAgainAfterBeingSwitchedOffInTheMiddleOfABurst) {
    // A burst of five or more lasts at least 0.5 s, so switching off at 0.25 s cuts it midway.
    for (std::uint64_t seed = 1; nextBurst() < 5; ++seed) t->random().seed(seed);
    nest->shootNow();
    t.seconds(0.25);
    nest->gameObject().setActive(false);
    t.frames(1);
    nest->gameObject().setActive(true);
    const int before = shots();
    nest->shootNow();
    t.seconds(1.1);
    EXPECT_GT(shots(), before);
}

}  // namespace

}  // namespace game
