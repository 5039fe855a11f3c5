/*
 * Reads the HUD's objectives counter, a word followed by done/total, as a map opens and as its
 * objectives fall. Each test places its tagged objectives or soldiers and then calls start(),
 * which picks the map, switches the mission object on and runs one frame. The parameterized suite
 * reads the text straight after that frame. The later tests change an object or a flag on the
 * shared singleton and use until() to step just past the next objective test before they read
 * again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/missions/MissionTestFixture.h"

namespace game {

using namespace engine;
using mission_test::MissionTest;

namespace {

using Scene = EnumZamScene;

// What a map holds at its start, and what the counter then reads.
struct StartCount {
    // Names the case in a failure message through PrintTo; the generated test name is only the
    // case's index.
    const char* what;
    Scene scene;
    std::vector<std::pair<const char*, bool>> objectives;  // tag, destroyed
    std::vector<std::pair<const char*, bool>> soldiers;    // tag, dead
    const char* expected;
};

// GoogleTest finds this through the namespace of StartCount, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StartCount& c, std::ostream* os) { *os << c.what; }

class ObjectivesAtTheStart : public MissionTest, public ::testing::WithParamInterface<StartCount> {};

TEST_P(ObjectivesAtTheStart, CountWhatTheObjectiveAsksForWithItsWord) {
    const StartCount& c = GetParam();
    // The map's contents must be in place before start(), because the counter is read after a
    // single frame with no objective test in between.
    for (const auto& [tag, destroyed] : c.objectives) objective(tag, destroyed);
    for (const auto& [tag, dead] : c.soldiers) soldier(tag)->IsDead = dead;
    start(c.scene);
    EXPECT_EQ(counter(), c.expected);
}

// The word follows the total, not the number done: one tank gives "TANK 0/1", two give "TANKS
// 0/2", and none gives the plural "TANKS 0/0". In Juntusranta6 two objects stand on the map, but
// the plane adds one to the total, so a destroyed tank and a whole house read 1/3.
INSTANTIATE_TEST_SUITE_P(
    Counter, ObjectivesAtTheStart,
    ::testing::Values(
        StartCount{"two tanks", Scene::Scene1Haukila, {{"Tank", false}, {"Tank", false}}, {}, "TANKS 0/2"},
        StartCount{"one tank: the word in the singular", Scene::Scene1Haukila, {{"Tank", false}}, {}, "TANK 0/1"},
        StartCount{"a cannon already out of action",
                   Scene::Scene2Likoharju,
                   {{"Cannon", true}, {"Cannon", false}, {"Cannon", false}},
                   {},
                   "CANNONS 1/3"},
        StartCount{"another map's objective is not counted",
                   Scene::Juntusranta1,
                   {{"House", false}, {"House", false}, {"Tank", false}},
                   {},
                   "HOUSES 0/2"},
        StartCount{"two kinds are targets", Scene::Juntusranta2, {{"House", true}, {"MachineGun", false}}, {}, "TARGETS 1/2"},
        StartCount{"spies, not the other soldiers",
                   Scene::Bonus7,
                   {},
                   {{"EnemySpy", true}, {"EnemySpy", false}, {"EnemySoldier", false}},
                   "SPIES 1/2"},
        StartCount{"every enemy soldier",
                   Scene::Bonus8,
                   {},
                   {{"EnemySoldier", false}, {"EnemySoldier", false}, {"EnemySoldier", false}},
                   "SOLDIERS 0/3"},
        StartCount{"the general", Scene::Scene3Parvavaara, {}, {{"General", false}}, "GENERAL 0/1"},
        StartCount{"the plane's touch is one more target", Scene::Juntusranta6, {{"Tank", true}, {"House", false}}, {}, "TARGETS 1/3"},
        StartCount{"nothing left to do", Scene::Bonus1, {}, {}, "TANKS 0/0"}),
    [](const auto& p) { return std::to_string(p.index); });

TEST_F(MissionTest, TheCounterChangesAtTheObjectiveTestsOnlyAndReachesTheTotalWithTheWin) {
    BaseManager* first = objective("Tank")->getComponent<BaseManager>();
    BaseManager* second = objective("Tank")->getComponent<BaseManager>();
    start(Scene::Scene1Haukila);
    EXPECT_EQ(counter(), "TANKS 0/2") << "shown at the start";
    first->ObjectiveDestroyed = true;
    // Half a second ends well before the test at 1 s, so the counter must still show the old
    // number although the tank is already destroyed.
    t.seconds(0.5);
    EXPECT_EQ(counter(), "TANKS 0/2") << "the first test is at 1 s";
    until(1);
    EXPECT_EQ(counter(), "TANKS 1/2");
    second->ObjectiveDestroyed = true;
    // The clock now stands at about 3.05 s, and completed() also expects the panel and the stored
    // flag to agree.
    until(3);
    EXPECT_EQ(counter(), "TANKS 2/2");
    EXPECT_TRUE(completed(Scene::Scene1Haukila));
}

TEST_F(MissionTest, ASoldierRemovedAfterHisDeathStaysCountedAndANewcomerAddsToTheTotal) {
    SoldierBase* first = soldier("EnemySoldier");
    soldier("EnemySoldier");
    start(Scene::Bonus8);
    EXPECT_EQ(counter(), "SOLDIERS 0/2");
    // He dies first and is then removed, both before the test at 1 s. The count therefore cannot
    // come from searching the scene at that moment: he must stay in both the done number and the
    // total.
    first->onDead();
    t->destroy(&first->gameObject());
    until(1);
    EXPECT_EQ(counter(), "SOLDIERS 1/2");
    // The total is now the removed soldier, the one still standing and this newcomer, so 1/2
    // becomes 1/3.
    soldier("EnemySoldier");
    until(3);
    EXPECT_EQ(counter(), "SOLDIERS 1/3");
}

TEST_F(MissionTest, TouchingTheGeneralCountsHimDone) {
    soldier("General");
    start(Scene::Scene3Parvavaara);
    // The general is never marked dead here; the flag on the singleton is enough to count him.
    state().CommanderCollided = true;
    until(1);
    EXPECT_EQ(counter(), "GENERAL 1/1");
}

TEST_F(MissionTest, ThePlaneCountsOnceTouched) {
    // The house is destroyed from the start, so only the plane is open and the counter begins at
    // 1/2.
    objective("House", true);
    start(Scene::Juntusranta6);
    EXPECT_EQ(counter(), "TARGETS 1/2");
    state().PlaneCollided = true;
    until(1);
    EXPECT_EQ(counter(), "TARGETS 2/2");
    EXPECT_TRUE(completed(Scene::Juntusranta6));
}

TEST_F(MissionTest, TheTrainingCampHasNoCounter) {
    start(Scene::TrainingCamp);
    EXPECT_FALSE(active("HUD/Objectives"));
}

}  // namespace

}  // namespace game
