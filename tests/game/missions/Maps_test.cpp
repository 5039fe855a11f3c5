/*
 * Loads each listed map from the real content folder and checks the scene against its MissionMap
 * row, then plays it for a few seconds while collecting log errors. The row drives the checks: its
 * cleared tags and its goal decide which tagged objects the scene must hold. Look-ups that later
 * lines depend on use ASSERT and end the case, while the others use EXPECT so that one run reports
 * several faults of a map.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionMap.h"
#include "game/soldiers/SoldierBase.h"
#include "tests/support/GameTestEngine.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;

namespace {

// Pairs the scene name used for loading with the enum value its manager must carry; a mismatch
// would test the map against another map's row.
struct MapCase {
    const char* scene;
    EnumZamScene value;
};

class Maps : public ::testing::TestWithParam<MapCase> {};

// Every mission map loads on the game's real content, carries its mission
// manager, a player and the objects its objective counts, and plays a few
// seconds without an error.
TEST_P(Maps, LoadWithTheirObjectivesAndPlayWithoutErrors) {
    const MapCase& c = GetParam();
    GameTestEngine t(PlatformKind::Android, SNOWFRONT_CONTENT_DIR);
    // Capturing starts before the load, so errors logged while the scene is being set up are
    // judged as well as those from play.
    LogCapture log;
    t->loadSceneNow(c.scene);
    MissionManager* manager = t->findObjectOfType<MissionManager>(true);
    ASSERT_NE(manager, nullptr) << c.scene;
    EXPECT_EQ(manager->CurrentScene, c.value);
    ASSERT_NE(t->find("Player"), nullptr);
    ASSERT_NE(t->find("HUD"), nullptr);

    const MissionMap* row = MissionMap::of(c.value);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sceneName, c.scene) << "the next-mission button loads the map by this name";
    // An objective tag with no objects counts as cleared, so a map without them would be won at
    // its first objective test.
    for (std::string_view tag : row->cleared) {
        EXPECT_FALSE(t->findAllWithTag(tag).empty()) << c.scene << " has nothing tagged " << tag << " to clear";
    }
    if (row->goal == MissionMap::Goal::NoLivingSoldier) {
        EXPECT_EQ(t->findByName("EnemySpawnable"), nullptr) << c.scene << ": a spawner would make it unwinnable";
    }
    // Picks the tag that the goal itself depends on. A goal not listed here gives nullptr and
    // skips the check below, since its objects are already covered by the cleared tags.
    const char* mustHave = row->goal == MissionMap::Goal::PlaneTouchedAndCleared              ? "Plane"
                           : row->goal == MissionMap::Goal::CommanderTouchedOrNoLivingGeneral ? "General"
                           : row->goal == MissionMap::Goal::NoLivingSpy                       ? "EnemySpy"
                           : row->goal == MissionMap::Goal::NoLivingSoldier                   ? "EnemySoldier"
                                                                                              : nullptr;
    if (mustHave) {
        EXPECT_FALSE(t->findAllWithTag(mustHave).empty()) << c.scene << " has nothing tagged " << mustHave;
    }

    // Past the briefing and a few seconds of play.
    t.tap(Key::C);
    t.seconds(4);
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        // The audio manager comes with the main menu; a map started on its own has none.
        if (line.text.find("Game propably not started from main") != std::string::npos) continue;
        // A failure is added without stopping, so one run lists all the remaining errors of the
        // map.
        ADD_FAILURE() << c.scene << ": " << line.text;
    }
}

// The scene name doubles as the test name, so it must be unique here and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Missions, Maps,
    ::testing::Values(MapCase{"Haukila", EnumZamScene::Scene1Haukila}, MapCase{"Likoharju", EnumZamScene::Scene2Likoharju},
                      MapCase{"Parvavaara", EnumZamScene::Scene3Parvavaara}, MapCase{"Bonus1", EnumZamScene::Bonus1},
                      MapCase{"Bonus2", EnumZamScene::Bonus2}, MapCase{"Bonus3", EnumZamScene::Bonus3},
                      MapCase{"Bonus4", EnumZamScene::Bonus4}, MapCase{"Bonus5", EnumZamScene::Bonus5},
                      MapCase{"Bonus6", EnumZamScene::Bonus6}, MapCase{"Bonus7", EnumZamScene::Bonus7},
                      MapCase{"Bonus8", EnumZamScene::Bonus8}, MapCase{"Juntusranta1", EnumZamScene::Juntusranta1},
                      MapCase{"Juntusranta2", EnumZamScene::Juntusranta2}, MapCase{"Juntusranta3", EnumZamScene::Juntusranta3},
                      MapCase{"Juntusranta4", EnumZamScene::Juntusranta4}, MapCase{"Juntusranta5", EnumZamScene::Juntusranta5},
                      MapCase{"Juntusranta6", EnumZamScene::Juntusranta6}, MapCase{"Juntusranta7", EnumZamScene::Juntusranta7},
                      MapCase{"Juntusranta8", EnumZamScene::Juntusranta8}, MapCase{"TrainingCamp", EnumZamScene::TrainingCamp}),
    [](const auto& p) { return std::string(p.param.scene); });

}  // namespace

}  // namespace game
