/*
 * Checks the game's long-lived state: the player record held by the singleton, the settings and
 * completions kept in the store, and the rules that depend on them, such as magazine sizes. Most
 * tests share a fixture that owns an engine and registers the game first. They change state
 * through the singleton and then read the store directly, or the other way round, so that key
 * names and stored values are pinned too. The last tests build their own engines to cover quitting
 * and the platform.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Log.h"
#include "engine/services/Store.h"
#include "game/GameSetup.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/Utils.h"
#include "game/core/ZamTags.h"
#include "tests/support/TestEngine.h"

namespace game {

using namespace engine;
using testing_support::TestEngine;

namespace {

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { registerGame(); }
    TestEngine t;
};

TEST_F(GameStateTest, NewPlayerRecordHoldsTheStartingValues) {
    // A copy of the record, taken before anything has touched it.
    const ZamPlayer p = MySingleton::Instance()->zamPlayer;
    EXPECT_EQ(p.CurrentWeapon, ZamPlayer::Weapon::Rifle);
    EXPECT_EQ(p.GrenadeCount, 3);
    EXPECT_EQ(p.MagazineCount, 3);
    EXPECT_EQ(p.BulletCount, 5);
    EXPECT_EQ(p.Health, 100);
    EXPECT_EQ(p.CurrentScore, 0);
    EXPECT_EQ(p.DeathReason, EnumDeathReason::NotSet);
    EXPECT_EQ(p.CurrentScene, EnumZamScene::TrainingCamp);
    EXPECT_EQ(p.SceneDayMode, EnumSceneDayMode::Day);
    EXPECT_EQ(p.SceneWeather, EnumSceneWeather::Normal);
    EXPECT_FALSE(p.TrainingCampInfoDialogShown || p.Scene3InfoDialogShown || p.BonusScene8InfoDialogShown ||
                 p.JuntusrantaScene8InfoDialogShown);
}

TEST_F(GameStateTest, FreshInstallReadsMusicAndSoundOnAndNothingUnlockedOrCompleted) {
    MySingleton* s = MySingleton::Instance();
    EXPECT_TRUE(s->GetMusic());
    EXPECT_TRUE(s->GetSoundEffects());
    EXPECT_FALSE(s->GetPlayerHasSubmachineGun());
    EXPECT_FALSE(s->GetPlayerHasExtendedMagazineForSubmachineGun());
    // Walks the enumeration's own table, so a scene added later is checked without a change here.
    for (const auto& [name, value] : describeEnum(EnumZamScene{}).values) {
        EXPECT_FALSE(s->getMissionCompleted(static_cast<EnumZamScene>(value))) << name;
    }
    EXPECT_FALSE(s->getObjectiveCompleted(EnumObjective::FirstEnemySoldierKill));
}

TEST_F(GameStateTest, CompletionIsStoredUnderTheMapsValueName) {
    MySingleton* s = MySingleton::Instance();
    s->setMissionCompleted(EnumZamScene::Scene1Haukila);
    s->setObjectiveCompleted(EnumObjective::FirstEnemySoldierKill);
    EXPECT_TRUE(s->getMissionCompleted(EnumZamScene::Scene1Haukila));
    EXPECT_FALSE(s->getMissionCompleted(EnumZamScene::Scene2Likoharju));
    // The key is the bare value name for a scene, while an objective's name gets the prefix
    // "objective_". Renaming an enumeration value would therefore lose what players have stored.
    EXPECT_EQ(t->store().getInt("Scene1Haukila", 0), 1);
    EXPECT_EQ(t->store().getInt("objective_FirstEnemySoldierKill", 0), 1);
    // And it outlives the run: a second store over the same folder reads it back.
    Store again(t->store().filePath().parent_path());
    // The test calls no save, so the setters must already have written the file for this second
    // store to find the 1.
    EXPECT_EQ(again.getInt("Scene1Haukila", 0), 1);
}

TEST_F(GameStateTest, SettingsReadTrueOnlyForAStoredOne) {
    MySingleton* s = MySingleton::Instance();
    struct Case {
        int stored;
        bool reads;
    };
    // Reading compares with exactly 1. A test for non-zero would wrongly read the stored 2 and -1
    // as true.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        t->store().setInt("music", c.stored);
        t->store().setInt("playerHasSubmachineGun", c.stored);
        EXPECT_EQ(s->GetMusic(), c.reads) << c.stored;
        EXPECT_EQ(s->GetPlayerHasSubmachineGun(), c.reads) << c.stored;
    }
    s->SetSoundEffects(false);
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(t->store().getInt("soundeffects", 7), 0);
    s->SetSoundEffects(true);
    EXPECT_EQ(t->store().getInt("soundeffects", 7), 1);
}

TEST_F(GameStateTest, MagazineSizeByWeapon) {
    LogCapture log;
    EXPECT_EQ(Utils::getMagazineBulletCount(ZamPlayer::Weapon::Rifle), 5);
    EXPECT_EQ(Utils::getMagazineBulletCount(ZamPlayer::Weapon::SuomiKP), 31);
    MySingleton::Instance()->SetPlayerHasExtendedMagazineForSubmachineGun(true);
    EXPECT_EQ(Utils::getMagazineBulletCount(ZamPlayer::Weapon::SuomiKP), 72);
    // The log is still empty after the three valid lookups, so the error found below comes from
    // the bad weapon alone.
    EXPECT_TRUE(log.lines().empty());
    // An unknown weapon gives -1 and not 0, so a caller must not use the result as a bullet count
    // unchecked.
    EXPECT_EQ(Utils::getMagazineBulletCount(static_cast<ZamPlayer::Weapon>(5)), -1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "getMagazineBulletCount error, bad weapon"));
}

TEST_F(GameStateTest, OneHolderNamedAfterItsTypeThatSurvivesSceneLoads) {
    t->loadSceneNow("Plain");
    MySingleton* first = MySingleton::Instance();
    EXPECT_EQ(MySingleton::Instance(), first);
    EXPECT_EQ(first->gameObject().name(), "MySingleton (Singleton)");
    // A value that differs from the starting 0, so a holder created anew by the load would be
    // noticed.
    first->zamPlayer.CurrentScore = 77;
    t->loadScene("Plain");
    t.frames(1);
    EXPECT_EQ(MySingleton::Instance(), first);
    EXPECT_EQ(MySingleton::Instance()->zamPlayer.CurrentScore, 77);
    EXPECT_NE(t->find("MySingleton (Singleton)"), nullptr);
}

TEST_F(GameStateTest, StartUpFillsTheCurrentWeaponsMagazine) {
    MySingleton* s = MySingleton::Instance();
    s->zamPlayer.CurrentWeapon = ZamPlayer::Weapon::SuomiKP;
    s->zamPlayer.BulletCount = 2;
    s->StartUp();
    // The 2 is replaced, not added to: 31 is the plain SuomiKP magazine, as the extended one has
    // not been set.
    EXPECT_EQ(s->zamPlayer.BulletCount, 31);
}

TEST(GameStateShutdown, LookUpAfterQuitReturnsNothingAndWarns) {
    registerGame();
    LogCapture log;
    {
        TestEngine t;
        // The quit callback is called by hand while the engine still runs, so the lookup refuses
        // because of the callback and not because the engine is gone.
        MySingleton::Instance()->gameObject().getComponent<MySingleton>()->onApplicationQuit();
        EXPECT_EQ(MySingleton::Instance(), nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "[Singleton] Instance 'MySingleton' already destroyed. Returning null."));
    }
    // The inner scope has ended, so the first engine is destroyed before this one is made. The
    // quit mark must not carry over to it.
    TestEngine next;
    EXPECT_NE(MySingleton::Instance(), nullptr) << "a new run starts afresh";
}

TEST(CheatMode, OnlyInTheEditor) {
    {
        TestEngine phone(PlatformKind::Android);
        EXPECT_FALSE(Constants::CHEAT_MODE_ON());
    }
    TestEngine editor(PlatformKind::Editor);
    EXPECT_TRUE(Constants::CHEAT_MODE_ON());
}

TEST(Tags, CompareExactlyWithLetterCase) {
    GameObject o("x");
    o.setTag("EnemySoldier");
    EXPECT_TRUE(o.compareTag(ZamTags::EnemySoldier));
    o.setTag("enemysoldier");
    EXPECT_FALSE(o.compareTag(ZamTags::EnemySoldier));
}

}  // namespace

}  // namespace game
