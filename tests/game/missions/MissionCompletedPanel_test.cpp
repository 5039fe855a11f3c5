/*
 * Wins real maps by setting their objective flags directly, then checks the panel that follows:
 * which buttons it shows, where they lead and what its summary says. A test calls play(), then
 * win(), which waits for the panel and gives it one more frame before anything is read or tapped.
 * The player record, the MySingleton state and the store carry the data between the map and the
 * panel, so values a test wants to see in the summary must be set after play() and before win().
 * The last test checks the clock text alone, without a scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/BaseManager.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamTags.h"
#include "game/flow/LoadSceneHelper.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionMap.h"
#include "game/missions/MissionSummary.h"
#include "game/soldiers/SoldierBase.h"
#include "tests/support/GameTestEngine.h"
#include "tests/support/PlayerRecord.h"

namespace game {

using namespace engine;
using testing_support::playerRecord;

namespace {

// Path of the panel from the scene root; the tests append a child such as "/NextButton" to it.
constexpr const char* panel = "HUD/MissionCompleted/Canvas Continue";

// A real map of the game, won by putting its objective out of action at once
// rather than by a fight, up to the frame after the win (the panel's start).
class MissionCompletedPanel : public ::testing::Test {
protected:
    void play(const std::string& scene) {
        t->loadSceneNow(scene);
        t.tap(Key::C);  // the briefing
    }
    // Needs a loaded map, because the row is found through CurrentScene in the player record.
    // Objectives, soldiers and the plane flag are all dealt with whatever the map's goal is, so
    // the same helper wins a tank map and a spy map.
    void win() {
        const MissionMap& map = *MissionMap::of(playerRecord().CurrentScene);
        for (std::string_view tag : map.cleared) {
            for (GameObject* o : t->findAllWithTag(tag)) {
                // Tagged objects without a BaseManager are passed over, as they have no flag to
                // set.
                if (auto* objective = o->getComponent<BaseManager>()) objective->ObjectiveDestroyed = true;
            }
        }
        for (const char* tag : {ZamTags::General, ZamTags::EnemySpy, ZamTags::EnemySoldier}) {
            for (GameObject* o : t->findAllWithTag(tag)) {
                if (auto* soldier = o->getComponent<SoldierBase>()) soldier->IsDead = true;
            }
        }
        MySingleton::Instance()->PlaneCollided = true;
        untilThePanelShows();
        t.frames(1);
    }
    void untilThePanelShows() {
        // The win is noticed only at the next periodic objective test, not in the frame the flags
        // change, so this steps frame by frame, with 200 frames as the limit.
        for (int i = 0; i < 200 && !shown(panel); ++i) t.frames(1);
        ASSERT_TRUE(shown(panel));
    }
    // Press and release go into separate frames so that the UI sees a touch begin and then end on
    // the same spot. The extra frame lets the button's action take effect before the test looks.
    // The path must exist, since it is dereferenced.
    void tap(const std::string& path) {
        const Vec2 at = RectTransform::rectOf(*t->find(path)).center();
        t.frameWith([at](Input& in) { in.touchDown(1, at); });
        t.frameWith([at](Input& in) { in.touchUp(1, at); });
        t.frames(1);
    }
    // A missing object counts as not shown, and so does an active one under an inactive parent.
    bool shown(const std::string& path) {
        GameObject* o = t->find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) { return t->find(path)->getComponent<Text>()->text; }

    testing_support::GameTestEngine t{PlatformKind::Android, SNOWFRONT_CONTENT_DIR};
};

struct ButtonCase {
    const char* button;
    const char* scene;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class MissionCompletedButtons : public MissionCompletedPanel, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MissionCompletedButtons, LoadTheirSceneAfterHaukila) {
    play("Haukila");
    win();
    tap(std::string(panel) + "/" + GetParam().button);
    EXPECT_EQ(t->activeSceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Panel, MissionCompletedButtons,
                         ::testing::Values(ButtonCase{"NextButton", "Likoharju"}, ButtonCase{"ReplayButton", "Haukila"},
                                           ButtonCase{"ContinueButton", "MainMenu"}),
                         [](const auto& p) { return std::string(p.param.button); });

TEST_F(MissionCompletedPanel, NextMissionStartsLikoharjuWithItsOwnObjective) {
    play("Haukila");
    win();
    tap(std::string(panel) + "/NextButton");
    ASSERT_EQ(t->activeSceneName(), "Likoharju");
    EXPECT_EQ(playerRecord().CurrentScene, EnumZamScene::Scene2Likoharju);
    EXPECT_FALSE(shown(panel));
    // rfind with position 0 can match only at the start, so this is a prefix test: "CANNONS 0/4"
    // gives 0, while "TANKS 0/2" gives npos. The total is left open.
    EXPECT_EQ(text("HUD/Objectives/Count").rfind("CANNONS 0/", 0), 0u) << text("HUD/Objectives/Count");
}

TEST_F(MissionCompletedPanel, PlayAgainStartsTheMapAfreshWithTheClockRunning) {
    play("Haukila");
    win();
    // Stops the game clock before the tap, so the time scale of 1 checked below must have been
    // restored by the replay.
    t->time().setTimeScale(0);
    tap(std::string(panel) + "/ReplayButton");
    ASSERT_EQ(t->activeSceneName(), "Haukila");
    EXPECT_FALSE(shown(panel));
    EXPECT_FALSE(shown("HUD/MissionCompleted/MissionCompletedText"));
    EXPECT_TRUE(shown("Player"));
    EXPECT_TRUE(shown("HUD/Pad-Rig")) << "no briefing the second time: straight into play";
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_EQ(text("HUD/Objectives/Count"), "TANKS 0/2");
}

struct ChainCase {
    const char* scene;
    std::optional<const char*> next;  // none: the last of its chain
};

class NextMission : public MissionCompletedPanel, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(NextMission, IsTheNextOfTheChainAndHiddenAfterTheLast) {
    const ChainCase& c = GetParam();
    play(c.scene);
    win();
    const std::string button = std::string(panel) + "/NextButton";
    EXPECT_TRUE(shown(std::string(panel) + "/ReplayButton"));
    EXPECT_TRUE(shown(std::string(panel) + "/ContinueButton"));
    // The next button must be visible exactly when the case names a following map; the look-ups
    // below rely on that.
    ASSERT_EQ(shown(button), c.next.has_value()) << c.scene;
    if (c.next) {
        EXPECT_EQ(t->find(button)->getComponent<LoadSceneHelper>()->SceneToLoad.name, *c.next);
    }
    // The buttons shown stand centred under the summary, two or three of them.
    const Rect first = RectTransform::rectOf(*t->find(std::string(panel) + "/ReplayButton"));
    // The row begins with the replay button and ends with the next button, or with the continue
    // button when there is no next map.
    const Rect last = RectTransform::rectOf(*t->find(c.next ? button : std::string(panel) + "/ContinueButton"));
    // Half the sum of the row's left and right edges is its middle: with first.x 100, last.x 300
    // and last.w 80 it is 240.
    EXPECT_NEAR((first.x + last.x + last.w) / 2, RectTransform::rectOf(*t->find(panel)).center().x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Panel, NextMission,
                         ::testing::Values(ChainCase{"Likoharju", "Parvavaara"}, ChainCase{"Parvavaara", std::nullopt},
                                           ChainCase{"Bonus7", "Bonus8"}, ChainCase{"Bonus8", std::nullopt},
                                           ChainCase{"Juntusranta1", "Juntusranta2"}, ChainCase{"Juntusranta8", std::nullopt}),
                         [](const auto& p) { return std::string(p.param.scene); });

// The button goes by what is stored, not by the chain alone.
TEST_F(MissionCompletedPanel, NextMissionIsHiddenWhenTheStoredProgressDoesNotOpenIt) {
    play("Juntusranta1");
    win();
    ASSERT_TRUE(shown(std::string(panel) + "/NextButton"));

    play("Juntusranta2");
    // win() is not used here because it runs one more frame once the panel appears. The stored
    // completion has to be wiped before that frame, in which the panel decides on its button.
    for (GameObject* o : t->findAllWithTag(ZamTags::House)) o->getComponent<BaseManager>()->ObjectiveDestroyed = true;
    for (GameObject* o : t->findAllWithTag(ZamTags::MachineGun)) o->getComponent<BaseManager>()->ObjectiveDestroyed = true;
    untilThePanelShows();
    // As if the completion could not be kept: Juntusranta3 waits for it.
    t->store().setInt("Juntusranta2", 0);
    t.frames(1);
    EXPECT_FALSE(shown(std::string(panel) + "/NextButton"));
}

TEST_F(MissionCompletedPanel, TheSummaryShowsScoreKillsTimeAndShots) {
    play("Haukila");
    // Passes the objective test at 1 s, so the win is found at the next one, at 3 s.
    t.seconds(2.5);
    playerRecord().CurrentScore = 1400;
    RunStats& stats = MySingleton::Instance()->runStats;
    stats.Kills = 3;
    stats.ShotsFired = 12;
    stats.ShotsHit = 4;
    win();
    EXPECT_EQ(text(std::string(panel) + "/Summary/Score/Value"), "01400");
    EXPECT_EQ(text(std::string(panel) + "/Summary/Kills/Value"), "3");
    EXPECT_EQ(text(std::string(panel) + "/Summary/Time/Value"), "0:03") << "the test after the win, at 3 s of play";
    EXPECT_EQ(text(std::string(panel) + "/Summary/Shots/Value"), "12");
    // 4 hits out of 12 shots is 33.3 percent, shown without decimals.
    EXPECT_EQ(text(std::string(panel) + "/Summary/Hits/Value"), "4 (33%)");
}

TEST(MissionSummaryClock, ShowsMinutesAndTwoDigitSeconds) {
    // Fractions are cut off, so 7.9 gives 0:07. 205 is 3 times 60 plus 25, minutes run on past an
    // hour (4500 is 75:00), and a negative time shows as zero.
    const std::pair<double, const char*> cases[] = {{0, "0:00"}, {7.9, "0:07"}, {205, "3:25"}, {4500, "75:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MissionSummary::clockText(seconds), text) << seconds;
}

}  // namespace

}  // namespace game
