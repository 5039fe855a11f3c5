/*
 * Plays one tank through driving, collisions, track marks, engine sound, both guns and its
 * destruction in a small fixture scene. Each test loads the scene afresh, changes the tank's
 * public fields or puts obstacles in its way, then advances game time and inspects the objects
 * that appear or vanish. Spawned shells, bullets, blasts and marks are found by their clone names,
 * so the counts cover live objects and waits must fit their lifetimes. Tests of the guns and of
 * collisions first park the tank, which stops hull and turret but leaves both guns working.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEvents.h"
#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTrail.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"
#include "game/vehicles/TankManager.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PlayerRecord.h"
#include "tests/support/SceneObjects.h"

namespace game {

using namespace engine;
using testing_support::boxObstacle;
using testing_support::GameTestEngine;
using testing_support::liveObjectsNamed;
using testing_support::playerRecord;

namespace {

// The fixture scene: one tank at the origin facing up, the player below it, the camera over the tank.
class TankTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->loadSceneNow("TankFixture");
        tankObject = t->find("Tank");
        tank = tankObject->getComponent<TankManager>();
    }

    // A still body with a box collider: a stone, a wall, a soldier standing in the way.
    GameObject* obstacle(const std::string& tag, Vec2 at, Vec2 size = {1, 1}, const char* layer = "Default") {
        return boxObstacle(*t, tag, at, size, layer);
    }
    std::vector<GameObject*> named(const std::string& name) { return liveObjectsNamed(t->scene(), name); }
    // Frames until `done` holds, at most `limit` seconds; returns the game time then.
    template <class Fn>
    double runUntil(Fn done, double limit = 30) {
        // The limit is game time, and reaching it is no failure in itself: the caller has to check
        // afterwards whether the condition came true.
        const double end = t->time().time() + limit;
        while (!done() && t->time().time() < end) t.frames(1);
        return t->time().time();
    }
    // Keeps the tank where the test puts it, turret and hull still.
    void parkTank() {
        tank->IsMoving = false;
        tank->towerRotating = false;
    }

    GameTestEngine t;
    GameObject* tankObject = nullptr;
    TankManager* tank = nullptr;
};

TEST_F(TankTest, WaveWidthsAreWholeNumbersFrom15To24AndHullWavesStayInTheirRanges) {
    // Many bare tanks, far apart so that they never touch.
    std::vector<TankManager*> tanks;
    for (int k = 0; k < 300; ++k) {
        GameObject* o = t->scene().createObject("T");
        o->transform().setPosition({100.0f * static_cast<float>(k), 500});
        tanks.push_back(o->addComponent<TankManager>());
    }
    // The waves are read only after a frame has run, once the tanks have had their start.
    t.frames(1);
    std::set<float> widths;
    float lowest = 100, highest = 0;
    for (TankManager* m : tanks) {
        EXPECT_EQ(m->waveHeight, std::floor(m->waveHeight));
        widths.insert(m->waveHeight);
        EXPECT_GE(m->tankWaveHeight, 6.0f);
        EXPECT_LE(m->tankWaveHeight, 11.0f);
        EXPECT_GE(m->tankWaveSpeed, 0.06f);
        EXPECT_LE(m->tankWaveSpeed, 0.4f);
        EXPECT_GE(m->tankWaveFrequency, 2.1f);
        EXPECT_LE(m->tankWaveFrequency, 15.1f);
        lowest = std::min(lowest, m->tankWaveHeight);
        highest = std::max(highest, m->tankWaveHeight);
    }
    // With 300 tanks and ten possible widths, a width that can come up is practically certain to
    // do so, so both ends and the count can be checked exactly.
    EXPECT_EQ(*widths.begin(), 15.0f);
    EXPECT_EQ(*widths.rbegin(), 24.0f) << "25 never comes up";
    EXPECT_EQ(widths.size(), 10u);
    EXPECT_LT(lowest, 6.1f);
    EXPECT_GT(highest, 10.9f);
}

TEST_F(TankTest, TurretSwaysOnTheSharedWaveAndTheHullRollsOneUnitASecond) {
    t.frames(1);
    // A wave height of zero takes the sideways swing out of the course, so the distance along y
    // alone gives the speed.
    tank->tankWaveHeight = 0;  // a straight course, to measure the speed
    const float turret0 = t->find("Tank/Turret")->transform().localRotation();
    const double t0 = t->time().time();
    t.seconds(2);
    const double t1 = t->time().time();
    // waveHeight × sin(105 + 0.5 t) integrated over the steps taken.
    const double expected = tank->waveHeight * (std::cos(105 + 0.5 * t0) - std::cos(105 + 0.5 * t1)) / 0.5;
    // The angle is in radians and the result in degrees. At the largest width, 24, one frame turns
    // the turret at most 24 / 60 = 0.4 degrees, so the tolerance of 0.5 forgives a sum that is one
    // step off.
    EXPECT_NEAR(t->find("Tank/Turret")->transform().localRotation() - turret0, expected, 0.5);
    EXPECT_NEAR(tankObject->transform().position().y, t1 - t0, 0.1);
    EXPECT_NEAR(tankObject->transform().position().x, 0, 1e-3);
}

TEST_F(TankTest, ObstacleReversesTheCourseWithANewWaveAndASecondOneSendsItForwardAgain) {
    t.frames(1);
    // Both walls are 40 wide so the waving course can't slip past them. Their near faces lie at y
    // = 3.5 and y = -3, which leaves the tank room to travel between two turns.
    obstacle("Stone", {0, 4}, {40, 1});
    obstacle("House", {0, -3.5f}, {40, 1});
    // The player stands aside, out of the tank's way.
    t->find("Player")->transform().setPosition({30, 0});
    // Kept by value, since the reversal overwrites the field.
    const float firstWave = tank->tankWaveFrequency;
    runUntil([&] { return tank->direction < 0; }, 5);
    ASSERT_EQ(tank->direction, -1);
    EXPECT_NE(tank->tankWaveFrequency, firstWave) << "a new wave is drawn";
    const float turnedAt = tankObject->transform().position().y;
    t.seconds(0.5);
    EXPECT_LT(tankObject->transform().position().y, turnedAt) << "backs away without turning about";
    // The way back is longer than the way out, from the stone past the start to the house, hence
    // the larger limit.
    runUntil([&] { return tank->direction > 0; }, 10);
    EXPECT_EQ(tank->direction, 1);
    const float forwardAt = tankObject->transform().position().y;
    t.seconds(0.5);
    EXPECT_GT(tankObject->transform().position().y, forwardAt);
}

TEST_F(TankTest, RunsOverSoldiersAndPickupsIgnoresPlayerFriendAndBullet) {
    struct Case {
        const char* tag;
        bool runOver;
    };
    t.frames(1);
    parkTank();
    for (Case c : {Case{"EnemySoldier", true}, Case{"GrenadeBox", true}, Case{"Magazine", true}, Case{"RedCrossParcel", true},
                   Case{"Player", false}, Case{"Friend", false}, Case{"Bullet", false}}) {
        // A handle turns empty once its object is destroyed, so it can still be asked after the
        // tank has run the thing over; a plain pointer would dangle.
        Handle<GameObject> thing = obstacle(c.tag, {0, 1.5f});
        t.frames(3);
        EXPECT_EQ(!thing, c.runOver) << c.tag;
        EXPECT_EQ(tank->direction, 1) << c.tag << " does not turn the tank back";
        // What the tank spares is cleared away, so that the next case meets a free spot and not
        // two bodies at once.
        if (thing) t->destroy(thing.get());
        t.frames(1);
    }
}

TEST_F(TankTest, TreeFallsTurnedToTheTankAndTheTankDrivesOn) {
    t.frames(1);
    parkTank();
    // A hull turn other than zero gives the later rotation check its force: a fallen tree left at
    // zero degrees would fail it.
    tankObject->transform().setRotation(30);
    Handle<GameObject> tree = obstacle("Tree", {-0.5f, 1.6f});
    t.frames(3);
    EXPECT_FALSE(tree);
    auto fallen = named("FallenTree(Clone)");
    // Has to stop the test on failure, because the lines below index the first element.
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_NEAR(fallen[0]->transform().position().x, -0.5f, 1e-4);
    EXPECT_NEAR(fallen[0]->transform().position().y, 1.6f, 1e-4);
    EXPECT_NEAR(fallen[0]->transform().rotation(), 30, 1e-3);
    EXPECT_TRUE(fallen[0]->activeInHierarchy());
    EXPECT_EQ(tank->direction, 1);

    // Without a fallen-tree picture the tree stays and the tank still does not turn back.
    tank->TreeFallen = nullptr;
    // Placed behind the tank, clear of the tree that has already fallen in front.
    Handle<GameObject> second = obstacle("Tree", {-0.5f, -1.6f});
    t.frames(3);
    EXPECT_TRUE(second);
    EXPECT_EQ(tank->direction, 1);
}

TEST_F(TankTest, TrackMarksArePairsEveryHalfUnitThatStayWhereLaidAndFadeOverAMinute) {
    t->find("Player")->transform().setPosition({30, 0});
    const SpriteTrail& left = *t->find("Tank/LeftTrack")->getComponent<SpriteTrail>();
    const SpriteTrail& right = *t->find("Tank/RightTrack")->getComponent<SpriteTrail>();
    t.frames(1);
    // One unit a second: the first pair half a second out.
    t.seconds(0.45);
    // After 0.45 s the tank has covered less than the half unit between marks; the next 0.1 s
    // brings it to about 0.55 and past the first one.
    EXPECT_TRUE(left.prints().empty());
    t.seconds(0.1);
    ASSERT_EQ(left.prints().size(), 1u);
    EXPECT_EQ(right.prints().size(), 1u);
    // A copy, because this print is dropped from the trail before the test ends and a reference to
    // it would dangle.
    const SpriteTrail::Print first = left.prints().front();
    EXPECT_NEAR(first.at.x, t->find("Tank/LeftTrack")->transform().position().x, 0.05);
    // Laid within the last tenth of a second, at one unit a second.
    EXPECT_NEAR(first.at.y, t->find("Tank/LeftTrack")->transform().position().y, 0.1);
    t.seconds(3);
    EXPECT_EQ(left.prints().front().at, first.at) << "marks stay where they were laid";
    // About 3.55 units driven at one mark every 0.5 gives seven whole steps.
    EXPECT_EQ(left.prints().size(), 7u);
    EXPECT_FLOAT_EQ(left.colorAt(t->time().time() - first.laid).a, 1) << "full strength for the first 40 s";
    // Fading over the last 20 s of the minute, then gone; the count stays near two a second.
    t.seconds(47);
    // The first mark is now about 50 s old, 10 s into its 20 s of fading, so its strength should
    // be near 0.5; the bounds leave room on both sides.
    const float fading = left.colorAt(t->time().time() - first.laid).a;
    EXPECT_GT(fading, 0.3f);
    EXPECT_LT(fading, 0.8f);
    // Takes the first mark to about 61 s, past its minute, so another one is now at the front.
    t.seconds(11);
    EXPECT_NE(left.prints().front().laid, first.laid);
    // Two marks a second over a life of 60 s make 120, give or take the one being laid or removed.
    EXPECT_GE(left.prints().size(), 119u);
    EXPECT_LE(left.prints().size(), 121u);
}

TEST_F(TankTest, AStillTankOrAWreckLaysNoTrackMarks) {
    t->find("Player")->transform().setPosition({30, 0});
    const SpriteTrail& left = *t->find("Tank/LeftTrack")->getComponent<SpriteTrail>();
    parkTank();
    t.seconds(5);
    EXPECT_TRUE(left.prints().empty()) << "standing still";
    tank->IsMoving = true;
    t.seconds(2);
    const std::size_t laid = left.prints().size();
    // Two seconds at one unit a second would lay about four marks; three allows for the start.
    EXPECT_GE(laid, 3u);
    tank->DestroyTank();
    // The doomed tank drives on for 4 s and still lays marks, so the count to compare with is
    // taken only once it is a wreck.
    t.seconds(5);
    ASSERT_TRUE(tank->ObjectiveDestroyed);
    const std::size_t atWreck = left.prints().size();
    // The wreck is moved by hand over about 7 units, far more than the half unit that earns a
    // living tank a mark.
    tankObject->transform().setPosition({5, 5});
    t.seconds(2);
    EXPECT_EQ(left.prints().size(), atWreck) << "no fresh marks under a wreck";
}

TEST_F(TankTest, EngineSoundIsOneSoundSharedByEveryTank) {
    parkTank();
    GameObject* other = t->instantiate(*tankObject, {4, 0}, 0);
    other->getComponent<TankManager>()->IsMoving = false;
    LogCapture log;
    t.frames(2);
    // One greeting from each of the two tanks as they come into view.
    EXPECT_EQ(log.count(LogLevel::Info, "Hi, I`m back!"), 2);
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::tank_driving));

    // One tank leaves the view: the sound stops although the other is still seen.
    tankObject->transform().setPosition({200, 0});
    t.frames(2);
    EXPECT_EQ(log.count(LogLevel::Info, "I`m gone :("), 1);
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::tank_driving));
    tankObject->transform().setPosition({0, 0});
    t.frames(2);
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::tank_driving));

    // A destroyed tank says hello when seen but never touches the sound.
    auto* wreck = other->getComponent<TankManager>();
    // Setting the flag directly skips the countdown and the explosion, so only the reaction to
    // being seen or unseen differs from a living tank.
    wreck->ObjectiveDestroyed = true;
    other->transform().setPosition({200, 0});
    t.frames(2);
    // Still the single farewell of the first tank: a wreck leaves the view without a word, and the
    // sound plays on.
    EXPECT_EQ(log.count(LogLevel::Info, "I`m gone :("), 1);
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::tank_driving));
    // Stopped by hand so that the wreck's return would show if it started the sound again.
    AudioManager::StopMusic(EnumAudioId::tank_driving);
    other->transform().setPosition({4, 0});
    t.frames(2);
    // Two greetings at the start, one when the first tank came back, and one now from the wreck.
    EXPECT_EQ(log.count(LogLevel::Info, "Hi, I`m back!"), 4);
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::tank_driving));
}

// The machine gun: a target stands on the layer "Player" as a still body.
TEST_F(TankTest, MachineGunFiresAtMostEveryHalfSecondAtWhoeverStandsStraightAheadWithinTwenty) {
    struct Case {
        const char* tag;
        Vec2 at;
        bool fires;
    };
    t.frames(1);
    parkTank();
    t->find("Player")->transform().setPosition({-30, 0});
    // Targets are one unit deep, so the one at 18.5 begins at 18, within reach, and the one at
    // 21.5 begins at 21, beyond it. The others stand to the side, behind, or ahead but on the
    // enemy's layer.
    for (Case c : {Case{"Player", {0, 10}, true}, Case{"Friend", {0, 18.5f}, true}, Case{"Player", {0, 21.5f}, false},
                   Case{"Player", {1.6f, 0}, false}, Case{"Player", {0, -4}, false}, Case{"EnemySoldier", {0, 10}, false}}) {
        const char* layer = std::string(c.tag) == "EnemySoldier" ? "Enemy" : c.tag;
        Handle<GameObject> target = obstacle(c.tag, c.at, {1, 1}, layer);
        // Clears the wait left by the previous case, so that the first shot comes at once and the
        // count below is the same for each firing case.
        tank->nextFire = 0;
        // Shots at about 0, 0.5, 1.0 and 1.5 s make four. The span is also shorter than a bullet's
        // life, so the first one is still there to be counted.
        t.seconds(1.9);
        const std::size_t shots = named("SMGBullet(Clone)").size();
        EXPECT_EQ(shots, c.fires ? 4u : 0u) << c.tag << " at " << c.at.x << "," << c.at.y;
        t->destroy(target.get());
        t.seconds(2.1);  // the bullets' lifetime
    }
}

TEST_F(TankTest, TreesAndHousesDoNotShieldFromTheMachineGun) {
    t.frames(1);
    parkTank();
    obstacle("Tree", {0, 4}, {3, 1});
    obstacle("House", {0, 6}, {6, 1});
    obstacle("Player", {0, 9}, {1, 1}, "Player");
    t.frames(2);
    // Two frames are far less than the half second between shots, so exactly one bullet can exist.
    ASSERT_EQ(named("SMGBullet(Clone)").size(), 1u);
    auto* body = named("SMGBullet(Clone)")[0]->getComponent<Rigidbody2D>();
    // The bullet flies straight up the line to the player, through the tree and the house standing
    // between.
    EXPECT_NEAR(body->velocity().x, 0, 1e-3);
    EXPECT_GT(body->velocity().y, 10);
}

TEST_F(TankTest, MissingMachineGunBulletIsLoggedAndTheShotStillSounds) {
    t.frames(1);
    parkTank();
    tank->bulletTemplate = nullptr;
    obstacle("Player", {0, 9}, {1, 1}, "Player");
    LogCapture log;
    std::vector<std::string> played;
    // The listener writes into a local vector through a reference, so it must be removed before
    // that vector goes out of scope.
    const int listener = AudioEvents::addListener([&](const AudioEvent& e) {
        if (e.op == "play") played.push_back(e.clip);
    });
    // Shorter than the half-second pause, so one attempt to fire falls into it: one note in the
    // log and one sound.
    t.seconds(0.3);
    AudioEvents::removeListener(listener);
    EXPECT_EQ(log.count(LogLevel::Info, "bulletTemplate == null"), 1);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(TankTest, MainGunWaitsWholeSecondsFrom4To7) {
    parkTank();
    t->find("Player")->transform().setPosition({-30, 0});
    t.frames(1);
    const double started = t->time().time();
    std::vector<double> shots;
    // A shell stays in flight for many frames but must count once. Index and generation together
    // identify it, because a later shell may reuse the index of one already removed.
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    while (t->time().time() < started + 90) {
        t.frames(1);
        for (GameObject* shell : named("Shell(Clone)")) {
            if (seen.insert({shell->id().index, shell->id().generation}).second) shots.push_back(t->time().time());
        }
    }
    // Even if each wait were the longest, 7 s, 90 s would hold 90 / 7, or twelve whole waits.
    ASSERT_GE(shots.size(), 12u);
    std::set<long> waits;
    // The first wait runs from the start of the fight, the later ones from shot to shot.
    double previous = started;
    for (double at : shots) {
        const double wait = at - previous;
        EXPECT_NEAR(wait, std::round(wait), 0.02) << "whole seconds";
        waits.insert(std::lround(wait));
        previous = at;
    }
    EXPECT_EQ(*waits.begin(), 4);
    EXPECT_EQ(*waits.rbegin(), 7) << "never 8";
}

TEST_F(TankTest, ShellFliesAlongTheTurretExplodesWithABriefBlastAreaAndLeavesAMarkForHalfAMinute) {
    parkTank();
    t->find("Player")->transform().setPosition({-30, 0});
    // The hull faces up, so a local turn of -90 degrees aims the gun along +x and the shell's
    // whole speed of 12 lies in x.
    t->find("Tank/Turret")->transform().setLocalRotation(-90);
    t.frames(1);
    runUntil([&] { return !named("Shell(Clone)").empty(); }, 8);
    // The next shell could be fired within 4 s, and its blast and mark would upset the counts and
    // the half-minute wait below.
    tank->CannonShell = nullptr;  // one shell only
    GameObject* shell = named("Shell(Clone)")[0];
    EXPECT_TRUE(shell->getComponent<SpriteRenderer>()->enabled());
    EXPECT_NEAR(shell->getComponent<Rigidbody2D>()->velocity().x, 12, 1e-3);
    const double fired = t->time().time();
    const double exploded = runUntil([&] { return !named("ShellBlast(Clone)").empty(); }, 3);
    // The flight may last from 0.5 to 2.5 s; 0.02 s is a little more than one frame.
    EXPECT_GE(exploded - fired, 0.5 - 0.02);
    EXPECT_LE(exploded - fired, 2.5 + 0.02);
    EXPECT_TRUE(named("Shell(Clone)").empty());
    Handle<GameObject> blast = named("ShellBlast(Clone)")[0];
    // The shortest flight covers 12 × 0.5 = 6 units, and the shell starts ahead of the tank's
    // centre, which makes up the rest.
    EXPECT_GT(blast->transform().position().x, 7);
    ASSERT_EQ(named("Scorch(Clone)").size(), 1u);
    Handle<GameObject> scorch = named("Scorch(Clone)")[0];
    EXPECT_EQ(scorch->transform().position(), blast->transform().position());
    EXPECT_EQ(scorch->transform().rotation(), std::floor(scorch->transform().rotation())) << "a whole-degree turn";
    EXPECT_TRUE(blast->getComponent<CircleCollider2D>()->enabled());
    t.seconds(0.55);
    EXPECT_FALSE(blast->getComponent<CircleCollider2D>()->enabled()) << "live for half a second";
    // About 2.55 s after the explosion the blast is gone while the mark remains; the 28 s that
    // follow bring the mark to 30.55 s.
    t.seconds(2);
    EXPECT_FALSE(blast);
    EXPECT_TRUE(scorch);
    t.seconds(28);
    EXPECT_FALSE(scorch);
}

TEST_F(TankTest, ShellInFlightWhenTheTankExplodesStillExplodes) {
    parkTank();
    t->find("Player")->transform().setPosition({-30, 0});
    t.frames(1);
    runUntil([&] { return !named("Shell(Clone)").empty(); }, 8);
    // The flag is set while the shell is in the air, so its explosion can't depend on the tank
    // still being alive.
    tank->ObjectiveDestroyed = true;
    runUntil([&] { return !named("ShellBlast(Clone)").empty(); }, 3);
    EXPECT_EQ(named("ShellBlast(Clone)").size(), 1u);
    EXPECT_TRUE(named("Shell(Clone)").empty());
    // Longer than the main gun's longest wait of 7 s, so a tank still fighting would have fired
    // again.
    t.seconds(10);
    EXPECT_TRUE(named("Shell(Clone)").empty()) << "a destroyed tank fires no more";
}

TEST_F(TankTest, ShellWithoutAnExplosionTemplateIsStillRemoved) {
    parkTank();
    tank->CannonShellExplosion = nullptr;
    t.frames(1);
    runUntil([&] { return !named("Shell(Clone)").empty(); }, 8);
    tank->CannonShell = nullptr;
    // Just over the longest flight of 2.5 s, by which time the shell must be gone even with
    // nothing to put in its place.
    t.seconds(2.6);
    EXPECT_TRUE(named("Shell(Clone)").empty());
}

TEST_F(TankTest, DoomedTankExplodesOnceAndScoresOnce) {
    t.frames(1);
    playerRecord().CurrentScore = 0;
    tank->DestroyTank();
    // The second hit falls within the countdown and must not start another one, or the score would
    // end at 1000.
    tank->DestroyTank();
    EXPECT_TRUE(tank->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    EXPECT_TRUE(t->find("Tank/Fire")->activeSelf());
    t.seconds(3.9);
    EXPECT_FALSE(tank->ObjectiveDestroyed) << "keeps fighting for 4 s";
    t.seconds(0.2);
    EXPECT_TRUE(tank->ObjectiveDestroyed);
    // The tank explodes at about 4 s, its ammunition at 18 s, and that blast is gone by 23 s; the
    // clock now stands at about 24 s, past any second round.
    t.seconds(20);
    EXPECT_EQ(playerRecord().CurrentScore, 500);
    EXPECT_EQ(named("AmmoBlast(Clone)").size(), 0u) << "gone 5 s after it went off";
}

TEST_F(TankTest, WithoutItsExplosionADoomedTankNeverDies) {
    t.frames(1);
    playerRecord().CurrentScore = 0;
    parkTank();
    tank->TankDestroyedExplosion = nullptr;
    // Gives the machine gun something to shoot at, since bullets are the proof that the tank is
    // still fighting.
    obstacle("Player", {0, 9}, {1, 1}, "Player");
    tank->DestroyTank();
    t.seconds(6);
    EXPECT_FALSE(tank->ObjectiveDestroyed);
    EXPECT_EQ(playerRecord().CurrentScore, 0);
    // Bullets live about 2 s, so one found after 6 s was fired long after the hit and not at the
    // start.
    EXPECT_FALSE(named("SMGBullet(Clone)").empty()) << "still firing";
}

TEST_F(TankTest, PlayersBottleDoomsTheTankWhichExplodesFourSecondsLaterAndItsAmmunitionFourteenAfterThat) {
    t.frames(1);
    playerRecord().CurrentScore = 0;
    t.tap(Key::G);
    // The moment of the hit is kept because the 4 s to the explosion count from there and not from
    // the throw.
    const double struck = runUntil([&] { return tank->ObjectiveAlreadyBeenHitByAMolotowCocktail; }, 1);
    ASSERT_TRUE(tank->ObjectiveAlreadyBeenHitByAMolotowCocktail);
    EXPECT_TRUE(t->find("Tank/Fire")->activeInHierarchy());
    EXPECT_FALSE(tank->ObjectiveDestroyed);

    const double exploded = runUntil([&] { return tank->ObjectiveDestroyed; }, 5);
    ASSERT_TRUE(tank->ObjectiveDestroyed) << "counted destroyed";
    EXPECT_NEAR(exploded - struck, 4, 0.05);
    EXPECT_EQ(playerRecord().CurrentScore, 500);
    EXPECT_TRUE(t->find("Tank/Explosion")->activeInHierarchy());
    EXPECT_TRUE(t->find("Tank/Turret/Wreck")->activeInHierarchy());
    EXPECT_FALSE(t->find("Tank/MiniMap")->activeSelf());
    // The exhaust and the fire are looked for a frame after the explosion, when their removal has
    // gone through.
    t.frames(1);
    EXPECT_EQ(t->find("Tank/Exhaust"), nullptr);
    EXPECT_EQ(t->find("Tank/Fire"), nullptr);

    // The wreck stands still and smokes from a second after the explosion.
    const Vec3 wreck = tankObject->transform().position();
    const float turret = t->find("Tank/Turret")->transform().rotation();
    // Smoke is due a second after the explosion. The same wait gives hull and turret time to move
    // if anything still drove them.
    t.seconds(1.05);
    EXPECT_EQ(tankObject->transform().position(), wreck);
    EXPECT_EQ(t->find("Tank/Turret")->transform().rotation(), turret);
    EXPECT_TRUE(t->find("Tank/Smoke")->activeInHierarchy());

    const double ammo = runUntil([&] { return !named("AmmoBlast(Clone)").empty(); }, 15);
    EXPECT_NEAR(ammo - exploded, 14, 0.05);
    EXPECT_EQ(named("AmmoBlast(Clone)")[0]->transform().position(), wreck);
    // Now about 19.1 s after the explosion: the ammunition blast has had its 5 s, and the smoke,
    // begun at 1 s and lasting 16 s, ended at 17 s.
    t.seconds(5.1);
    EXPECT_TRUE(named("AmmoBlast(Clone)").empty());
    EXPECT_EQ(t->find("Tank/Smoke"), nullptr) << "the smoke lasts 16 s";
    t.seconds(40);
    bool markUnderTheWreck = false;
    // Marks of the tank's own shells vanish after half a minute and lie elsewhere; an exact match
    // with the wreck's position picks out the lasting one.
    for (GameObject* mark : named("Scorch(Clone)")) markUnderTheWreck |= mark->transform().position() == wreck;
    EXPECT_TRUE(markUnderTheWreck) << "the wreck's mark is never removed";
    EXPECT_EQ(playerRecord().CurrentScore, 500);
}

}  // namespace

}  // namespace game
