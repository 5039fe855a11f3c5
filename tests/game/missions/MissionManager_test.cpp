/*
 * Checks how a mission starts, when it counts as completed and when it hands out weapon rewards,
 * mostly on small scenes built from single objects. A test prepares the stored state and the
 * objects, calls start() with a map, then moves the clock with until() or seconds() and looks at
 * the result. Objective tests come at 1 s and then every two seconds, so many waits run to 1, 3 or
 * 5 s, and a change made in between shows only at the next test. Starting resets score, health and
 * ammunition in the player record, so a score meant to earn a reward must be set after start().
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/services/Log.h"
#include "engine/services/Store.h"
#include "game/audio/AudioManager.h"
#include "game/combat/BaseManager.h"
#include "game/core/MySingleton.h"
#include "game/hud/HUDManager.h"
#include "game/missions/MissionManager.h"
#include "game/soldiers/SoldierBase.h"
#include "tests/game/missions/MissionTestFixture.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::playerRecord;

namespace {

using Scene = EnumZamScene;

using mission_test::MissionTest;

// Ammunition in the record before the start, and what must be there afterwards.
struct StartCounts {
    Scene scene;
    int magazines, grenades;
    int expectMagazines, expectGrenades;
};

class MissionStartCounts : public MissionTest, public ::testing::WithParamInterface<StartCounts> {};

TEST_P(MissionStartCounts, KeepsAtLeastThreeOfEachAndTheTrainingCampGets99Magazines) {
    const StartCounts& c = GetParam();
    // Set before start(), since the start works from the counts it finds in the record.
    playerRecord().MagazineCount = c.magazines;
    playerRecord().GrenadeCount = c.grenades;
    start(c.scene);
    EXPECT_EQ(playerRecord().MagazineCount, c.expectMagazines);
    EXPECT_EQ(playerRecord().GrenadeCount, c.expectGrenades);
}

// Three is a minimum, not a reset: 1 magazine becomes 3 but 5 stay 5. The training camp sets its
// magazines outright, so 150 drops to 99, while its grenades follow the usual rule and 9 stay 9.
INSTANTIATE_TEST_SUITE_P(Mission, MissionStartCounts,
                         ::testing::Values(StartCounts{Scene::Scene1Haukila, 1, 0, 3, 3}, StartCounts{Scene::Scene1Haukila, 5, 1, 5, 3},
                                           StartCounts{Scene::Bonus2, 3, 4, 3, 4}, StartCounts{Scene::TrainingCamp, 1, 0, 99, 3},
                                           StartCounts{Scene::TrainingCamp, 150, 9, 99, 9}));

TEST_F(MissionTest, StartResetsTheRecordForTheMap) {
    // The values here differ from those a fresh start gives, so a field left out of the reset
    // would show.
    playerRecord().Health = 12;
    playerRecord().CurrentScore = 777;
    playerRecord().BulletCount = 0;
    playerRecord().CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    playerRecord().SceneWeather = EnumSceneWeather::SnowAllTheTime;
    playerRecord().WeaponTemperature = 40;
    start(Scene::Bonus5);
    EXPECT_EQ(playerRecord().Health, 100);
    EXPECT_EQ(playerRecord().CurrentScore, 0);
    EXPECT_EQ(playerRecord().CurrentWeapon, ZamPlayer::Weapon::Rifle) << "no submachine gun stored";
    EXPECT_EQ(playerRecord().BulletCount, 5);
    EXPECT_EQ(playerRecord().CurrentScene, Scene::Bonus5);
    EXPECT_EQ(playerRecord().SceneWeather, EnumSceneWeather::Normal);
    EXPECT_EQ(playerRecord().WeaponTemperature, 40) << "the heat carries over";
}

// The two stored unlocks, then the weapon and the loaded bullets they must lead to.
struct Unlocks {
    bool gun, extended;
    ZamPlayer::Weapon weapon;
    int bullets;
};

class MissionStartWeapon : public MissionTest, public ::testing::WithParamInterface<Unlocks> {};

TEST_P(MissionStartWeapon, StoredUnlocksGiveTheSubmachineGunWithAFullMagazine) {
    const Unlocks& c = GetParam();
    // The unlocks are written before start(), which picks the weapon from them.
    state().SetPlayerHasSubmachineGun(c.gun);
    state().SetPlayerHasExtendedMagazineForSubmachineGun(c.extended);
    start(Scene::Bonus1);
    EXPECT_EQ(playerRecord().CurrentWeapon, c.weapon);
    EXPECT_EQ(playerRecord().BulletCount, c.bullets);
}

// The gun alone loads 31 bullets and with the extended magazine 72. The magazine without the gun
// changes nothing: the player keeps the rifle and its 5 bullets.
INSTANTIATE_TEST_SUITE_P(Mission, MissionStartWeapon,
                         ::testing::Values(Unlocks{true, false, ZamPlayer::Weapon::SuomiKP, 31},
                                           Unlocks{true, true, ZamPlayer::Weapon::SuomiKP, 72},
                                           Unlocks{false, true, ZamPlayer::Weapon::Rifle, 5}));

// What one map must set at its start; the columns of the table below follow this order.
struct MapRow {
    Scene scene;
    EnumSceneDayMode dayMode;
    EnumSceneWeather weather;
    bool molotovButton;
    bool molotovCounter;  // as seen with the counter hidden by the HUD beforehand
    bool fireStopped;
};

class MissionMapTable : public MissionTest, public ::testing::WithParamInterface<MapRow> {};

TEST_P(MissionMapTable, SetsDayWeatherMolotovControlsAndStopsAnOldFire) {
    const MapRow& row = GetParam();
    // Hidden beforehand so that a map which turns the counter on can be told from one that leaves
    // it untouched.
    hud().MolotowCocktailCounterActive = false;  // what the training camp leaves alone
    // Stands for a fire still sounding from an earlier map; rows with fireStopped set must silence
    // it.
    AudioManager::PlayMusic(EnumAudioId::Fireburning);
    // Both touch flags are raised before the start to see who lowers them: only Parvavaara clears
    // the commander's and only Juntusranta6 the plane's, each being the map whose goal reads that
    // flag. On the other maps a stale flag stays as it is.
    state().CommanderCollided = true;
    state().PlaneCollided = true;
    start(row.scene);
    EXPECT_EQ(playerRecord().SceneDayMode, row.dayMode);
    EXPECT_EQ(playerRecord().SceneWeather, row.weather);
    EXPECT_EQ(active("HUD/MolotowCocktailButton"), row.molotovButton);
    EXPECT_EQ(active("HUD/MolotowCocktailCounter"), row.molotovCounter);
    EXPECT_EQ(AudioManager::IsPlaying(EnumAudioId::Fireburning), !row.fireStopped);
    EXPECT_EQ(state().CommanderCollided, row.scene != Scene::Scene3Parvavaara);
    EXPECT_EQ(state().PlaneCollided, row.scene != Scene::Juntusranta6);
}

constexpr EnumSceneDayMode day = EnumSceneDayMode::Day;
constexpr EnumSceneDayMode night = EnumSceneDayMode::Night;
constexpr EnumSceneWeather normal = EnumSceneWeather::Normal;
constexpr EnumSceneWeather snowRandom = EnumSceneWeather::SnowRandom;

// Only the Juntusranta rows expect the old fire to stop. The training camp is the one row where
// button and counter differ: it shows the button but does not touch the hidden counter.
INSTANTIATE_TEST_SUITE_P(
    Mission, MissionMapTable,
    ::testing::Values(
        MapRow{Scene::TrainingCamp, day, normal, true, false, false}, MapRow{Scene::Scene1Haukila, day, normal, true, true, false},
        MapRow{Scene::Scene2Likoharju, day, normal, false, false, false},
        MapRow{Scene::Scene3Parvavaara, night, normal, false, false, false}, MapRow{Scene::Bonus1, day, normal, true, true, false},
        MapRow{Scene::Bonus2, day, normal, false, false, false}, MapRow{Scene::Bonus3, night, normal, true, true, false},
        MapRow{Scene::Bonus4, day, snowRandom, true, true, false}, MapRow{Scene::Bonus5, day, normal, true, true, false},
        MapRow{Scene::Bonus6, day, snowRandom, false, false, false}, MapRow{Scene::Bonus7, day, normal, true, true, false},
        MapRow{Scene::Bonus8, day, normal, false, false, false}, MapRow{Scene::Juntusranta1, day, snowRandom, true, true, true},
        MapRow{Scene::Juntusranta2, day, normal, true, true, true},
        MapRow{Scene::Juntusranta3, day, EnumSceneWeather::SnowAllTheTime, true, true, true},
        MapRow{Scene::Juntusranta4, day, normal, true, true, true}, MapRow{Scene::Juntusranta5, day, normal, true, true, true},
        MapRow{Scene::Juntusranta6, day, snowRandom, true, true, true}, MapRow{Scene::Juntusranta7, night, normal, true, true, true},
        MapRow{Scene::Juntusranta8, day, normal, true, true, true}));

// An object the set-up looks for by path, and the error logged when it is not found.
struct MissingObject {
    const char* path;
    const char* error;
};

class MissionMissingObject : public MissionTest, public ::testing::WithParamInterface<MissingObject> {};

TEST_P(MissionMissingObject, StopsTheSetUpWithAnError) {
    // Renaming makes the look-up by path fail while the object itself stays in the scene.
    t->find(GetParam().path)->setName("Elsewhere");
    LogCapture log;
    // Bonus3 is a night map, so a day mode still at Day shows that the set-up stopped before the
    // map's own settings.
    start(Scene::Bonus3);
    EXPECT_TRUE(log.contains(LogLevel::Error, GetParam().error));
    EXPECT_EQ(playerRecord().CurrentScene, Scene::Bonus3) << "the record is reset before the look-ups";
    EXPECT_EQ(playerRecord().SceneDayMode, EnumSceneDayMode::Day) << "the night of Bonus3 is not applied";
}

INSTANTIATE_TEST_SUITE_P(Mission, MissionMissingObject,
                         ::testing::Values(MissingObject{"HUD/InfoCanvas/GotASubmachineGun", "Cannot find GotASubmachineGun SceneObject"},
                                           MissingObject{"Player", "Cannot find Player SceneObject"}));

TEST_F(MissionTest, AValueOutsideTheMapsIsAnUnknownScene) {
    LogCapture log;
    // 25 matches no map, so there is no goal to test against; the wait to 5 s below covers three
    // test times.
    start(static_cast<Scene>(25));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unknown scene 25"));
    until(5);
    EXPECT_FALSE(panelShown()) << "no objective test for an unknown map";
}

TEST_F(MissionTest, AHudWithoutItsControllerStillSetsUpTheMap) {
    t->destroy(t->find("HUD")->getComponent<HUDManager>());
    // Lets the destruction take effect, so the controller is really gone when the map starts.
    t.frames(1);
    start(Scene::Bonus3);
    // Night and the active button both come from the Bonus3 settings, so these were applied
    // without the HUD controller.
    EXPECT_EQ(playerRecord().SceneDayMode, EnumSceneDayMode::Night);
    EXPECT_TRUE(active("HUD/MolotowCocktailButton"));
}

class MissionWithoutObjects : public MissionTest, public ::testing::WithParamInterface<Scene> {};

// With nothing left standing or alive the goal is already met, so the first objective test
// completes the map.
TEST_P(MissionWithoutObjects, IsCompletedAtTheFirstTest) {
    const Scene scene = GetParam();
    start(scene);
    // 0.85 s is short of the first test and the further 0.2 s brings the clock to 1.05 s, just
    // past it.
    t.seconds(0.85);
    EXPECT_FALSE(completed(scene)) << "the first test is at 1 s";
    t.seconds(0.2);
    EXPECT_TRUE(completed(scene));
    // Completion is stored as 1 under the enum name of the map, which is what opens later maps.
    EXPECT_EQ(t->store().getInt(enumName(scene), 0), 1);
    EXPECT_FALSE(active("HUD/Pad-Rig"));
    EXPECT_FALSE(active("Player"));
}

// Juntusranta6 could not stand in this list: an empty scene is not enough there, as the plane must
// also be touched.
INSTANTIATE_TEST_SUITE_P(Mission, MissionWithoutObjects,
                         ::testing::Values(Scene::Scene1Haukila, Scene::Scene2Likoharju, Scene::Scene3Parvavaara, Scene::Bonus7,
                                           Scene::Bonus8, Scene::Juntusranta1, Scene::Juntusranta4));

TEST_F(MissionTest, AStandingTankHoldsTheMissionUntilItIsDestroyedTestedEveryTwoSeconds) {
    // Three tanks in three states: this one is already destroyed, the second is switched off and
    // the third stands. Only the third may hold the mission.
    objective("Tank", true);
    GameObject* parked = objective("Tank");
    BaseManager* tank = objective("Tank")->getComponent<BaseManager>();
    // An inactive objective counts as cleared even though its ObjectiveDestroyed flag was never
    // set.
    parked->setActive(false);
    objective("Cannon");  // another map's objective does not count here
    start(Scene::Scene1Haukila);
    until(3);
    EXPECT_FALSE(completed(Scene::Scene1Haukila));
    tank->ObjectiveDestroyed = true;
    // Takes the clock to about 4.5 s, between the tests at 3 s and 5 s, so the destroyed tank has
    // not been noticed yet.
    t.seconds(1.5);
    EXPECT_FALSE(completed(Scene::Scene1Haukila)) << "nothing between the tests";
    until(5);
    EXPECT_TRUE(completed(Scene::Scene1Haukila));
}

TEST_F(MissionTest, ObjectsOfATagWithoutAnObjectiveDoNotHoldTheMission) {
    // Has the tag but no BaseManager, so there is nothing on it that could be left standing.
    t.scene().createObject("Decoy")->setTag("House");
    start(Scene::Juntusranta1);
    until(1);
    EXPECT_TRUE(completed(Scene::Juntusranta1));
}

TEST_F(MissionTest, ParvavaaraIsCompletedByTouchingAGeneralEvenWithGeneralsAlive) {
    soldier("General");
    state().CommanderCollided = true;  // left from an earlier map: cleared at set-up
    start(Scene::Scene3Parvavaara);
    until(3);
    EXPECT_FALSE(completed(Scene::Scene3Parvavaara));
    // Raised again after the set-up, so this time it counts, and the test at 5 s completes the map
    // with the general still alive.
    state().CommanderCollided = true;
    until(5);
    EXPECT_TRUE(completed(Scene::Scene3Parvavaara));
}

TEST_F(MissionTest, ParvavaaraIsAlsoCompletedWhenNoGeneralLives) {
    SoldierBase* general = soldier("General");
    start(Scene::Scene3Parvavaara);
    until(1);
    EXPECT_FALSE(completed(Scene::Scene3Parvavaara));
    // The touch flag stays down here, so the death of the last general is what completes the map.
    general->onDead();
    until(3);
    EXPECT_TRUE(completed(Scene::Scene3Parvavaara));
}

TEST_F(MissionTest, Juntusranta6NeedsThePlaneTouchedAndEveryObjectiveCleared) {
    // Everything but the plane is cleared from the outset, which leaves two conditions to vary:
    // the plane touched and the plane cleared. The steps below try neither, touched only, cleared
    // only, and then both, with one objective test for each.
    for (const char* tag : {"MachineGun", "House", "Tank", "Cannon"}) objective(tag, true);
    GameObject* plane = objective("Plane");
    start(Scene::Juntusranta6);
    until(3);
    EXPECT_FALSE(completed(Scene::Juntusranta6)) << "the plane is neither touched nor cleared";
    state().PlaneCollided = true;
    until(5);
    EXPECT_FALSE(completed(Scene::Juntusranta6)) << "touching the plane alone is not enough";
    state().PlaneCollided = false;
    // Switching the plane off clears it as an objective; the touch flag is tracked apart from that
    // and was lowered just above.
    plane->setActive(false);
    until(7);
    EXPECT_FALSE(completed(Scene::Juntusranta6)) << "every objective cleared but the plane not touched";
    state().PlaneCollided = true;
    until(9);
    EXPECT_TRUE(completed(Scene::Juntusranta6));
}

TEST_F(MissionTest, ASpyMarkedDeadCountsBeforeItsObjectIsRemoved) {
    SoldierBase* spy = soldier("EnemySpy");
    soldier("EnemySoldier");  // other soldiers do not matter on Bonus7
    start(Scene::Bonus7);
    until(1);
    EXPECT_FALSE(completed(Scene::Bonus7));
    t.seconds(0.5);
    // A bullet kill: marked dead at once, removed two seconds later.
    spy->onDead();
    // The spy dies at about 1.5 s and is removed at about 3.5 s, so the test at 3 s finds a dead
    // soldier whose object still exists.
    t->destroy(&spy->gameObject(), 2);
    until(3);
    EXPECT_TRUE(completed(Scene::Bonus7));
    EXPECT_NE(t->find("EnemySpy"), nullptr) << "still in the scene";
}

TEST_F(MissionTest, Bonus8WaitsForEveryEnemySoldier) {
    SoldierBase* first = soldier("EnemySoldier");
    SoldierBase* second = soldier("EnemySoldier");
    start(Scene::Bonus8);
    // One soldier is marked dead and the other later switched off: either way he no longer counts
    // as living, but the map waits until both are out.
    first->onDead();
    until(1);
    EXPECT_FALSE(completed(Scene::Bonus8));
    second->gameObject().setActive(false);
    until(3);
    EXPECT_TRUE(completed(Scene::Bonus8));
}

TEST_F(MissionTest, ScoreAbove3100GivesTheGunThenTheExtendedMagazineTwoSecondsLater) {
    // A standing tank keeps the mission open, because no rewards are given once it is completed.
    objective("Tank");
    start(Scene::Scene1Haukila);
    // Set after start(), which puts the score back to 0.
    playerRecord().CurrentScore = 3100;
    until(1);
    EXPECT_EQ(playerRecord().CurrentWeapon, ZamPlayer::Weapon::Rifle) << "exactly 3100 is not enough";
    EXPECT_FALSE(state().GetPlayerHasSubmachineGun());
    EXPECT_FALSE(active("HUD/InfoCanvas/GotASubmachineGun"));

    // Each test gives at most one reward: the gun at 3 s, then the extended magazine at 5 s, with
    // the score unchanged in between.
    playerRecord().CurrentScore = 3101;
    until(3);
    EXPECT_EQ(playerRecord().CurrentWeapon, ZamPlayer::Weapon::SuomiKP);
    EXPECT_TRUE(state().GetPlayerHasSubmachineGun());
    EXPECT_FALSE(state().GetPlayerHasExtendedMagazineForSubmachineGun());
    EXPECT_EQ(playerRecord().BulletCount, 5) << "the next reload fills the larger magazine";
    EXPECT_TRUE(active("HUD/InfoCanvas/GotASubmachineGun"));
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::PickupHealth2));

    until(5);
    EXPECT_TRUE(state().GetPlayerHasExtendedMagazineForSubmachineGun());
    EXPECT_TRUE(active("HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun"));

    // Brings the clock to about 8 s. The gun notice from 3 s has had its 5 s and is removed, while
    // the magazine notice from 5 s stays until about 10 s.
    t.seconds(3);
    EXPECT_EQ(t->find("HUD/InfoCanvas/GotASubmachineGun"), nullptr) << "the notice goes 5 s after the award";
    EXPECT_NE(t->find("HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun"), nullptr);
}

TEST_F(MissionTest, AnOwnedExtendedMagazineIsNotAwardedAgain) {
    // With both unlocks stored there is nothing left to give, so even a score of 5000 must bring
    // neither notice nor sound.
    state().SetPlayerHasSubmachineGun(true);
    state().SetPlayerHasExtendedMagazineForSubmachineGun(true);
    objective("Tank");
    start(Scene::Bonus1);
    playerRecord().CurrentScore = 5000;
    until(3);
    EXPECT_FALSE(active("HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun"));
    EXPECT_FALSE(AudioManager::IsPlaying(EnumAudioId::PickupHealth2));
}

TEST_F(MissionTest, TheExtendedMagazineIsStoredEvenWithoutItsNotice) {
    // The notice can no longer be found by its path, yet the unlock and its sound must still come.
    t->find("HUD/InfoCanvas/GotAnExtendedMagazineForSubmachineGun")->setName("Elsewhere");
    // Owning the gun already makes the extended magazine the next reward, so it is due at the
    // first test, at 1 s.
    state().SetPlayerHasSubmachineGun(true);
    objective("Tank");
    start(Scene::Bonus1);
    playerRecord().CurrentScore = 3200;
    until(1);
    EXPECT_TRUE(state().GetPlayerHasExtendedMagazineForSubmachineGun());
    EXPECT_TRUE(AudioManager::IsPlaying(EnumAudioId::PickupHealth2));
}

TEST_F(MissionTest, NoRewardsAfterCompletion) {
    start(Scene::Scene2Likoharju);
    until(1);
    ASSERT_TRUE(completed(Scene::Scene2Likoharju));
    // Far above the 3100 needed, but set only after the win; the tests that would fall at 3, 5 and
    // 7 s must give nothing.
    playerRecord().CurrentScore = 9000;
    until(7);
    EXPECT_EQ(playerRecord().CurrentWeapon, ZamPlayer::Weapon::Rifle);
    EXPECT_FALSE(state().GetPlayerHasSubmachineGun());
    EXPECT_EQ(playerRecord().CurrentScore, 9000) << "completion adds no points";
}

TEST_F(MissionTest, TheTrainingCampNeverCompletesButGivesItsRewards) {
    // The scene has no objectives, which would complete an ordinary map at 1 s; the training camp
    // has to go on regardless.
    start(Scene::TrainingCamp);
    playerRecord().CurrentScore = 3200;
    until(1);
    EXPECT_EQ(playerRecord().CurrentWeapon, ZamPlayer::Weapon::SuomiKP);
    // The gun came at 1 s, so the extended magazine is due at 3 s; the rest of the wait shows that
    // no later test ends the camp.
    until(21);
    EXPECT_FALSE(completed(Scene::TrainingCamp));
    EXPECT_TRUE(active("Player"));
    EXPECT_TRUE(state().GetPlayerHasExtendedMagazineForSubmachineGun());
}

TEST_F(MissionTest, EachMapStartsItsStatisticsAfreshAndTheirClockStopsAtTheWin) {
    // Moves the game clock away from zero, so that StartedAt can be seen to take the current time.
    t.seconds(2);
    // The reference is taken before start() and read after it, so the statistics must be reset in
    // place.
    RunStats& stats = state().runStats;
    stats.Kills = 4;
    stats.ShotsFired = 30;
    stats.ShotsHit = 9;
    stats.PlayedSeconds = 99;
    objective("Tank");
    start(Scene::Scene1Haukila);
    EXPECT_EQ(stats.Kills, 0);
    EXPECT_EQ(stats.ShotsFired, 0);
    EXPECT_EQ(stats.ShotsHit, 0);
    EXPECT_EQ(stats.PlayedSeconds, 0);
    EXPECT_NEAR(stats.StartedAt, 2, 0.02) << "the game clock when the map began";
    until(2);
    ASSERT_FALSE(completed(Scene::Scene1Haukila)) << "the tank stood at the first test";
    // The tank falls after one test has found it standing, so the win comes at the next.
    t->findByName("Tank")->getComponent<BaseManager>()->ObjectiveDestroyed = true;
    until(4);
    ASSERT_TRUE(completed(Scene::Scene1Haukila));
    EXPECT_NEAR(stats.PlayedSeconds, 2, 0.05);
    // The game clock runs on after the win, but the played time must keep the value it had then.
    t.seconds(4);
    EXPECT_NEAR(stats.PlayedSeconds, 2, 0.05) << "stopped at the win";
}

}  // namespace

}  // namespace game
