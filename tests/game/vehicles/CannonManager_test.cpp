/*
 * Checks the whole course of a cannon shot: the wait, the shot, the shell's flight, the blast and
 * the marks it leaves, and how the cannon ends when its soldier is gone. Waits and flight times
 * are random, so tests either run until a sound is heard or collect the times of many sounds over
 * 200 s. The sounds CannonShot and blast_grenade serve as the time marks for shot and blast.
 * Limits in seconds follow from the longest wait of 6 s and the longest flight of 3.5 s. Times are
 * exact only to one frame of 0.05 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/soldiers/EnemyManager.h"
#include "game/vehicles/CannonManager.h"
#include "tests/support/GameArena.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::GameArena;
using testing_support::HeardSounds;
using testing_support::playerRecord;

namespace {

constexpr double frame = 0.05;  // coarse frames: the cannon's clock runs for minutes

class CannonTest : public ::testing::Test {
protected:
    // The scene is already loaded by the arena member, so only the cannon has to be looked up.
    void SetUp() override { cannon = t->find("Cannon")->getComponent<CannonManager>(); }
    // Frames until `done` holds; false if it did not within `limit` seconds.
    bool runUntil(const std::function<bool()>& done, double limit) {
        // Steps first and asks afterwards, so on success the event happened in the frame just run
        // and the clock is at most one frame past it.
        for (double waited = 0; waited < limit; waited += frame) {
            t.frames(1, frame);
            if (done()) return true;
        }
        return false;
    }
    // Needs a living CannonShooter; do not call it once the soldier has been destroyed or the
    // field cleared.
    EnemyManager* crewman() const { return cannon->CannonShooter->getComponent<EnemyManager>(); }
    // The player stands aside, so that the cannon's test is not his death.
    void movePlayerAway() { t->find("Player")->transform().setPosition({30, 0}); }
    std::size_t count(const char* name) const {
        std::size_t n = 0;
        t->scene().forEachObject([&](GameObject& o) {
            // Matches the whole name, so clones have to be asked for with their (Clone) ending.
            n += o.name() == name ? 1 : 0;
            return true;
        });
        return n;
    }

    // Declared first because t refers to a member of it.
    GameArena arena{"CannonFixture"};
    testing_support::GameTestEngine& t = arena.t;
    CannonManager* cannon = nullptr;
    HeardSounds heard;
};

TEST_F(CannonTest, ShellsTheSameSpotAndItsBlastKillsThePlayerByArtillery) {
    // 10 s cover the longest wait and flight together: 6 + 3.5 = 9.5.
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::blast_grenade) > 0; }, 10));
    // Time for the blast area to touch the player after the sound was heard.
    t.frames(2, frame);
    EXPECT_EQ(playerRecord().Health, 0);
    EXPECT_EQ(playerRecord().DeathReason, EnumDeathReason::Artillery);
    EXPECT_EQ(heard.count(EnumAudioId::CannonShot), 1);
    EXPECT_EQ(heard.count(EnumAudioId::BulletHitPlayer), 1);
    GameObject* mark = t->findByName("ScorchMark(Clone)");
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(mark->transform().position().y, -0.5, 0.2) << "the dragged shell stops about 1.4 past the muzzle";
}

TEST_F(CannonTest, WaitsAWholeThreeToSixSecondsBetweenShots) {
    movePlayerAway();
    // At no more than 6 s a wait, 200 s give at least 33 shots, enough for the check of more than
    // 30 and for each length to turn up.
    t.seconds(200, frame);
    std::vector<double> shots = heard.times(EnumAudioId::CannonShot);
    ASSERT_GT(shots.size(), 30u);
    // Makes the first wait count as well: it runs from start-up to the first shot.
    shots.insert(shots.begin(), frame);  // the start-up, in the first frame
    std::set<long> waits;
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const double wait = shots[i] - shots[i - 1];
        const long whole = std::lround(wait);
        // A shot falls on a frame, so a wait may be off its whole number by up to one frame.
        EXPECT_NEAR(wait, static_cast<double>(whole), frame + 1e-6) << "shot " << i;
        waits.insert(whole);
    }
    // Comparing the sets checks both ways: no other length occurs, and each of the four does.
    EXPECT_EQ(waits, (std::set<long>{3, 4, 5, 6}));
}

TEST_F(CannonTest, EachShellFliesOneToThreeAndAHalfSeconds) {
    movePlayerAway();
    t.seconds(200, frame);
    const std::vector<double> shots = heard.times(EnumAudioId::CannonShot);
    const std::vector<double> blasts = heard.times(EnumAudioId::blast_grenade);
    // The last shells may still be in the air when the time is up, so there can be more shots than
    // blasts.
    ASSERT_GE(shots.size(), blasts.size());
    ASSERT_GT(blasts.size(), 30u);
    double shortest = 10, longest = 0;
    // At least 3 s between shots and at most 2.5 s between flights: blasts come in the order of their shots.
    for (std::size_t i = 0; i < blasts.size(); ++i) {
        const double flight = blasts[i] - shots[i];
        EXPECT_GE(flight, 1 - 1e-6);
        // The blast is noticed up to one frame after the flight ends.
        EXPECT_LE(flight, 3.5 + frame + 1e-6);
        shortest = std::min(shortest, flight);
        longest = std::max(longest, flight);
    }
    // With more than 30 flights both ends of the range should be nearly reached; a fixed flight
    // time would pass the limits above but fail here.
    EXPECT_LT(shortest, 1.3);
    EXPECT_GT(longest, 3.2);
}

TEST_F(CannonTest, ShellInFlightStillExplodesAfterTheCrewmansDeathAndNoMoreFollow) {
    movePlayerAway();
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::CannonShot) == 1; }, 7));
    // Ends the firing while the shell is in the air, so that the one blast below can belong only
    // to this shot.
    crewman()->SetIsDead();
    EXPECT_TRUE(cannon->ObjectiveDestroyed) << "at once, through the soldier";
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::blast_grenade) == 1; }, 3.6));
    EXPECT_EQ(count("CannonExplosion(Clone)"), 1u);
    // More than three of the longest waits, so a cannon still firing would be heard.
    t.seconds(20, frame);
    EXPECT_EQ(heard.count(EnumAudioId::CannonShot), 1);
    EXPECT_EQ(heard.count(EnumAudioId::blast_grenade), 1);
}

TEST_F(CannonTest, EffectsLastTheirTimesAndTheBlastAreaOnlyHalfASecond) {
    movePlayerAway();
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::CannonShot) == 1; }, 7));
    // Stops further shots, whose flashes, blasts and marks would spoil the counts below.
    crewman()->SetIsDead();
    const double shot = t->time().time();
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::blast_grenade) == 1; }, 3.6));
    const double blast = t->time().time();
    GameObject* explosion = t->findByName("CannonExplosion(Clone)");
    ASSERT_NE(explosion, nullptr);
    // Held by handles, which turn false when the object ends; a plain pointer could not show that.
    Handle<GameObject> explosionHandle = explosion;
    Handle<CircleCollider2D> area = explosion->getComponent<CircleCollider2D>();
    Handle<GameObject> mark = t->findByName("ScorchMark(Clone)");
    ASSERT_TRUE(mark);
    const float turn = mark->transform().rotation();
    EXPECT_EQ(turn, std::floor(turn));
    EXPECT_TRUE(turn >= 0 && turn < 360);
    // Checks at 0.4, 0.5 and 0.7 s after the frame in which the blast was noticed: area on, area
    // off with the explosion still there, explosion gone.
    t.seconds(0.45 - frame, frame);
    EXPECT_TRUE(area->enabled());
    t.seconds(0.1, frame);
    EXPECT_FALSE(area->enabled()) << "the blast area is live for 0.5 s";
    EXPECT_TRUE(explosionHandle);
    t.seconds(0.2, frame);
    EXPECT_FALSE(explosionHandle) << "the explosion lasts 0.7 s";
    // The flash belongs to the shot and not to the blast, so its 5 s are counted from the shot.
    // Whether it is still there depends on how long the shell flew.
    EXPECT_EQ(count("MuzzleFlash(Clone)"), t->time().time() - shot < 5 ? 1u : 0u);
    ASSERT_TRUE(runUntil([&] { return count("MuzzleFlash(Clone)") == 0; }, 5));
    EXPECT_NEAR(t->time().time() - shot, 5, frame + 1e-6);
    // Whatever time the steps above used, this runs to 29.9 s after the blast; the next 0.2 s
    // cross the 30.
    t.seconds(blast + 29.9 - t->time().time(), frame);
    EXPECT_TRUE(mark);
    t.seconds(0.2, frame);
    EXPECT_FALSE(mark) << "the scorch mark lasts 30 s";
}

TEST_F(CannonTest, MissingPartsAreSkipped) {
    movePlayerAway();
    cannon->CannonShellSpawnPoint = nullptr;
    LogCapture log;
    // Longer than the longest wait, so at least one shot comes due. Without a spawn point it gives
    // a warning and no sound.
    t.seconds(7, frame);
    EXPECT_GE(log.count(LogLevel::Warning, "CannonShellSpawnPoint == null"), 1) << "one a shot";
    EXPECT_EQ(heard.count(EnumAudioId::CannonShot), 0);
    cannon->CannonShellSpawnPoint = t->find("Cannon/Muzzle");
    // The spawn point is back, so the shot goes ahead, now without flash, explosion or ground
    // mark. Each missing part drops only its own effect: the blast is still heard.
    cannon->ExplosionAfter = nullptr;
    cannon->CannonMuzzleFlash = nullptr;
    cannon->GroundMarkAfterExplosion = nullptr;
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::blast_grenade) == 1; }, 10));
    t.frames(1, frame);
    EXPECT_EQ(count("DraggedShell(Clone)"), 0u) << "the shell still ends";
    EXPECT_EQ(count("CannonExplosion(Clone)"), 0u);
}

TEST_F(CannonTest, WithoutItsSoldierItNeverFiresAndWarnsEveryTenSeconds) {
    cannon->CannonShooter = nullptr;
    LogCapture log;
    // The check for a missing soldier comes every 10 s: nothing at 9.9, one warning at 10.1, two
    // at 20.1. The objective counts as destroyed from the first check on.
    t.seconds(9.9, frame);
    EXPECT_FALSE(cannon->ObjectiveDestroyed);
    EXPECT_EQ(log.count(LogLevel::Warning, "ValidityChecker found one CannonShooter skeleton"), 0);
    t.seconds(0.2, frame);
    EXPECT_TRUE(cannon->ObjectiveDestroyed);
    EXPECT_EQ(log.count(LogLevel::Warning, "ValidityChecker found one CannonShooter skeleton"), 1);
    t.seconds(10, frame);
    EXPECT_EQ(log.count(LogLevel::Warning, "ValidityChecker found one CannonShooter skeleton"), 2);
    EXPECT_EQ(heard.count(EnumAudioId::CannonShot), 0);
}

TEST_F(CannonTest, SoldierBlownUpWithoutDyingIsFoundAtTheNextCheck) {
    movePlayerAway();
    t.seconds(1, frame);
    // Removes the soldier without SetIsDead, so the cannon is not told and learns of it only from
    // its regular check. The first wait is at least 3 s, so no shot has been fired yet.
    t->destroy(&crewman()->gameObject());
    // 1 + 8.8 = 9.8 s, just before the check at 10 s; the next 0.3 s cross it.
    t.seconds(8.8, frame);
    EXPECT_FALSE(cannon->ObjectiveDestroyed) << "nobody told the cannon";
    t.seconds(0.3, frame);
    EXPECT_TRUE(cannon->ObjectiveDestroyed);
    t.seconds(20, frame);
    EXPECT_LE(heard.count(EnumAudioId::CannonShot), 1) << "at most the shot whose wait was under way";
}

TEST_F(CannonTest, ShellsAndBlastsDoNotOutliveADestroyedCannon) {
    movePlayerAway();
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::CannonShot) == 1; }, 7));
    ASSERT_EQ(count("DraggedShell(Clone)"), 1u);
    t->destroy(&cannon->gameObject());
    // Longer than the longest flight of 3.5 s, so a surviving shell would have exploded by now.
    t.seconds(4, frame);
    EXPECT_EQ(count("DraggedShell(Clone)"), 0u);
    EXPECT_EQ(count("CannonExplosion(Clone)"), 0u);
    EXPECT_EQ(heard.count(EnumAudioId::blast_grenade), 0);
}

TEST_F(CannonTest, BlastRemovesAnEnemySoldierWhoseGunFindsOutLater) {
    movePlayerAway();
    // Stands where the shells come down, the same spot at which the scorch mark is expected in the
    // first test.
    auto* victim = arena.spawn("EnemyPrivate", {0, -0.5f}, 180)->getComponent<EnemyManager>();
    // Has to stay on that spot through a wait and flight of up to 9.5 s.
    victim->IsMoving = false;
    // Taken before the blast, because victim must not be used once the body is gone.
    Handle<GameObject> body = &victim->gameObject();
    ASSERT_TRUE(runUntil([&] { return heard.count(EnumAudioId::blast_grenade) == 1; }, 10));
    t.frames(2, frame);
    EXPECT_FALSE(body);
    // A soldier killed by the cannon's own shell earns the player nothing.
    EXPECT_EQ(playerRecord().CurrentScore, 0);
}

}  // namespace

}  // namespace game
