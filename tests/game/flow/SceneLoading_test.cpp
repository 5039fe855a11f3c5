/*
 * Checks which scenes the flow code lets the player open and how a change of scene plays out over
 * frames. The table part builds an engine for each row, marks missions as completed on the
 * singleton and asks LoadSceneHelper about scene names. The FlowTest part loads a fixture scene,
 * records the volume of every play event and drives the loaders by direct calls or simulated
 * input. A load shows the Loading object at once but swaps the scene only when frames run, so
 * these tests look at the state both before and after stepping.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/services/Log.h"
#include "game/core/MySingleton.h"
#include "game/flow/GameOverHelper.h"
#include "game/flow/LoadOnClick.h"
#include "game/flow/LoadSceneHelper.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/NameFromWhat.h"

namespace game {

using namespace engine;
using testing_support::GameTestEngine;

namespace {

// One row of the lock table. The editor flag runs the row on the Editor platform instead of
// Android, which is the development switch in the rows below. A scene named in neither list is not
// checked.
struct LockCase {
    const char* what;
    std::vector<EnumZamScene> completed;
    bool editor;
    std::vector<std::string> open;
    std::vector<std::string> refused;
};

class SceneLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(SceneLocks, FollowTheTable) {
    const LockCase& c = GetParam();
    GameTestEngine t(c.editor ? PlatformKind::Editor : PlatformKind::Android);
    for (EnumZamScene s : c.completed) MySingleton::Instance()->setMissionCompleted(s);
    // EXPECT rather than ASSERT lets one run report every wrong scene of a row, each with the
    // row's name.
    for (const std::string& scene : c.open) EXPECT_TRUE(LoadSceneHelper::isUnlocked(scene)) << c.what << ": " << scene;
    for (const std::string& scene : c.refused) EXPECT_FALSE(LoadSceneHelper::isUnlocked(scene)) << c.what << ": " << scene;
}

// Names outside the lock rules are open, and the match is case-sensitive: "likoharju" passes where
// "Likoharju" is refused. In the side chain each mission opens the next, so 1 to 5 completed opens
// 6 but not 7. The development switch opens the main missions and the bonus missions only:
// Juntusranta1 still needs Haukila, even when it is itself completed.
INSTANTIATE_TEST_SUITE_P(
    Flow, SceneLocks,
    ::testing::Values(LockCase{"nothing completed",
                               {},
                               false,
                               {"Haukila", "TrainingCamp", "MainMenu", "likoharju"},
                               {"Likoharju", "Parvavaara", "BonusMissions", "Juntusranta1", "Juntusranta2", "Juntusranta3", "Juntusranta4",
                                "Juntusranta5", "Juntusranta6", "Juntusranta7", "Juntusranta8"}},
                      LockCase{"Haukila completed",
                               {EnumZamScene::Scene1Haukila},
                               false,
                               {"Likoharju", "Juntusranta1"},
                               {"Parvavaara", "BonusMissions", "Juntusranta2"}},
                      LockCase{"main missions completed",
                               {EnumZamScene::Scene1Haukila, EnumZamScene::Scene2Likoharju, EnumZamScene::Scene3Parvavaara},
                               false,
                               {"Likoharju", "Parvavaara", "BonusMissions", "Juntusranta1"},
                               {"Juntusranta2"}},
                      LockCase{"Juntusranta chain up to 5",
                               {EnumZamScene::Scene1Haukila, EnumZamScene::Juntusranta1, EnumZamScene::Juntusranta2,
                                EnumZamScene::Juntusranta3, EnumZamScene::Juntusranta4, EnumZamScene::Juntusranta5},
                               false,
                               {"Juntusranta1", "Juntusranta6"},
                               {"Juntusranta7", "Juntusranta8", "Parvavaara"}},
                      LockCase{
                          "development switch", {}, true, {"Likoharju", "Parvavaara", "BonusMissions"}, {"Juntusranta1", "Juntusranta2"}},
                      LockCase{"development switch with Juntusranta1",
                               {EnumZamScene::Juntusranta1},
                               true,
                               {"Juntusranta2"},
                               {"Juntusranta1", "Juntusranta3"}}),
    testing_support::NameFromWhat());

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene loads before the listener is added, so a sound played during the load would
        // not end up in the list.
        t->loadSceneNow("FlowFixture");
        listener = AudioEvents::addListener([this](const AudioEvent& e) {
            if (e.op == "play") played.push_back(e.volume);
        });
    }
    // The listener captures this, so it has to go before the fixture is destroyed.
    void TearDown() override { AudioEvents::removeListener(listener); }
    GameTestEngine t;
    int listener = 0;
    std::vector<float> played;  // by volume: MenuClick plays at 1, GunReload at 0.5
};

TEST_F(FlowTest, RefusedLoadClicksAndLogsButShowsNothingAndStays) {
    LogCapture log;
    auto* loader = t->find("Loader")->getComponent<LoadSceneHelper>();
    // Likoharju needs Haukila completed, and nothing is completed here, so the load is refused.
    loader->SceneToLoad = SceneName{"Likoharju"};
    loader->LoadScene();
    // This frame gives a load that was wrongly queued the chance to happen before the scene name
    // is checked.
    t.frames(1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "LoadScene called Likoharju"));
    EXPECT_EQ(played, std::vector<float>{1.0f});
    EXPECT_FALSE(t->find("Loading")->activeSelf());
    EXPECT_EQ(t->activeSceneName(), "FlowFixture");
    EXPECT_FALSE(t->contentError());
}

TEST_F(FlowTest, OpenLoadShowsTheOverlayAndReplacesTheSceneAtTheEndOfTheFrame) {
    auto* loader = t->find("Loader")->getComponent<LoadSceneHelper>();
    loader->LoadScene();
    EXPECT_TRUE(t->find("Loading")->activeSelf());
    EXPECT_EQ(t->activeSceneName(), "FlowFixture");
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "Plain");
}

TEST_F(FlowTest, TapAnywhereLoadsOneSecondOfGameTimeLater) {
    GameObject* tap = t->find("Tap");
    tap->setActive(true);
    // One frame with the pointer pressed is enough to start the wait; the sound and the overlay
    // come in that same frame.
    t.frameWith([](Input& in) { in.pressPointer(0); });
    EXPECT_EQ(played, std::vector<float>{1.0f}) << "None plays the menu click";
    EXPECT_TRUE(t->find("Loading")->activeSelf());
    // 0.9 s falls short of the one-second wait. The next 0.15 s brings the total to 1.05 s, just
    // past it.
    t.seconds(0.9);
    EXPECT_EQ(t->activeSceneName(), "FlowFixture");
    t.seconds(0.15);
    EXPECT_EQ(t->activeSceneName(), "Plain");
}

TEST_F(FlowTest, TapSoundAndEventTriggerSettings) {
    GameObject* tap = t->find("Tap");
    auto* onClick = tap->getComponent<LoadOnClick>();
    // GunReload plays at 0.5 instead of the menu click's 1, so the recorded volume shows which
    // sound was used.
    onClick->audioId = EnumAudioId::GunReload;
    onClick->UseEventTrigger = true;
    tap->setActive(true);
    t.frameWith([](Input& in) { in.touchDown(0, {100, 100}); });
    // Twice the usual wait, so a load started by the touch would have shown by now.
    t.seconds(2);
    EXPECT_TRUE(played.empty()) << "with the event trigger a tap elsewhere does nothing";
    EXPECT_EQ(t->activeSceneName(), "FlowFixture");
    // A direct call takes the place of the event trigger; the sound comes at once and the load
    // still waits its second.
    onClick->loadScene();
    EXPECT_EQ(played, std::vector<float>{0.5f});
    t.seconds(1.05);
    EXPECT_EQ(t->activeSceneName(), "Plain");
}

TEST_F(FlowTest, TapWaitStandsStillWhileTheClockIsStopped) {
    GameObject* tap = t->find("Tap");
    tap->getComponent<LoadOnClick>()->UseEventTrigger = true;
    tap->setActive(true);
    // The clock stops before the wait begins, so the 3 s stepped below add nothing to it and the
    // full second is still due afterwards.
    t->time().setTimeScale(0);
    tap->getComponent<LoadOnClick>()->loadScene();
    t.seconds(3);
    EXPECT_EQ(t->activeSceneName(), "FlowFixture");
    t->time().setTimeScale(1);
    t.seconds(1.05);
    EXPECT_EQ(t->activeSceneName(), "Plain");
}

TEST_F(FlowTest, ReloadingTheMapStartsItAgainWithTheClockRunning) {
    // The scene's name is the same before and after a reload, so the overlay serves as a mark:
    // only a new copy of the scene has it hidden again.
    t->find("Loading")->setActive(true);
    t->time().setTimeScale(0);
    t->find("GameOver")->getComponent<GameOverHelper>()->ReloadCurrentScene();
    // The call itself restarts the clock, before any frame has run.
    EXPECT_EQ(t->time().timeScale(), 1.0f);
    t.frames(1);
    EXPECT_EQ(t->activeSceneName(), "FlowFixture");
    EXPECT_FALSE(t->find("Loading")->activeSelf()) << "a fresh copy of the map";
}

}  // namespace

}  // namespace game
