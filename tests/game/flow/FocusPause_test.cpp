/*
 * Checks that losing the window's focus acts like a press of the pause button, and does nothing
 * where that button could not be pressed. The fixture starts a small mission under its briefing.
 * Tables of situations then bring up other screens, and each test compares the clock, the pause
 * panel and the touch controls before and after. The last test plays a written input script
 * through the headless runner and reads the result from its trace.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/BaseManager.h"
#include "game/core/MySingleton.h"
#include "tests/game/flow/SoundLog.h"
#include "tests/support/GameContentEngine.h"
#include "tests/support/GameRunner.h"
#include "tests/support/Tap.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

namespace game {

using namespace engine;
using menu_testing::SoundLog;
using testing_support::GameContentEngine;
using testing_support::tap;

namespace {

// The event is fed in as the input of one frame, so that frame has already run when this returns.
void loseFocus(testing_support::TestEngine& t) {
    t.frameWith([](Input& in) { in.loseFocus(); });
}
void gainFocus(testing_support::TestEngine& t) {
    t.frameWith([](Input& in) { in.gainFocus(); });
}

// A small mission with the game's own HUD and briefings: Bonus1, one tank.
class FocusPauseTest : public ::testing::Test {
protected:
    // Leaves the mission under its briefing, with the click count at zero. Tests that need a
    // running mission close the briefing themselves.
    void SetUp() override {
        t->loadSceneFileNow(testing_support::fixtureSceneFile("FocusFixture"));
        t.frames(1);
        sounds.clear();
    }
    // The path must exist, as the pointer is not checked. An inactive object has to be found as
    // well, since shown is asked about hidden panels.
    GameObject& at(const char* path) { return *t->find(path); }
    bool shown(const char* path) { return at(path).activeInHierarchy(); }
    // The player closes the briefing, as its close control does.
    void closeBriefing() { t.tap(Key::C); }

    GameContentEngine t;
    SoundLog sounds;
};

TEST_F(FocusPauseTest, LosingTheFocusPausesARunningMissionUntilThePlayerResumes) {
    ASSERT_TRUE(shown("BriefingDialog/Bonus1"));
    closeBriefing();
    // Makes sure the mission really runs. Under the briefing the loss of focus would do nothing,
    // and the checks below would fail for the wrong reason.
    ASSERT_EQ(t->time().timeScale(), 1);
    ASSERT_TRUE(shown("HUD/Pad-Rig"));

    loseFocus(t);
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_FALSE(shown("HUD/Pad-Rig")) << "the touch controls hide as on the pause button";
    EXPECT_EQ(sounds.clicks, 1) << "the pause button's click";
    // Game time, not real time: it must keep this exact value through the 60 frames that follow.
    const double frozen = t->time().time();
    t.frames(30);
    EXPECT_EQ(t->time().time(), frozen) << "the clock stands still";

    gainFocus(t);
    t.frames(30);
    EXPECT_TRUE(shown("HUD/PausePanel")) << "coming back does not resume by itself";
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_EQ(t->time().time(), frozen);

    tap(t, at("HUD/PausePanel/Panel/Resume"));
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_TRUE(shown("HUD/Pad-Rig"));
    t.frames(10);
    EXPECT_GT(t->time().time(), frozen);

    // And again: every loss of the focus pauses a running mission.
    loseFocus(t);
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_EQ(t->time().timeScale(), 0);
}

// One situation in which a focus loss must change nothing. The setup starts under the open
// briefing, so all but the first case close it with C.
struct StillCase {
    const char* what;
    std::function<void(GameContentEngine&)> setup;
};

// GoogleTest prints a parameter through this function. It is found through the type's namespace,
// so it has to stay in the same one as StillCase.
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.what; }

// What stops the pause button from pausing, and the check that catches it:
// the clock, the touch controls, the button itself or what lies over it.
const StillCase stillCases[] = {
    {"the briefing is up", [](GameContentEngine&) {}},
    {"the game is already paused",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         tap(t, *t->find("HUD/PauseButton"));
     }},
    {"the quit dialog is up",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         tap(t, *t->find("HUD/BackButton"));
     }},
    {"the game-over screen is up",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         MySingleton::Instance()->zamPlayer.Health = 0;
         // The game-over screen answers to the health on the next frame. An ASSERT in these setups
         // only leaves the lambda, and the test goes on after it with the failure recorded.
         t.frames(1);
         ASSERT_TRUE(t->find("HUD/GameOver")->activeInHierarchy());
     }},
    {"the mission-completed panel is up",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         t->find("Tank")->getComponent<BaseManager>()->ObjectiveDestroyed = true;
         // The completed text appears some time after the objective falls, so the setup waits for
         // it.
         t.seconds(2.5);
         ASSERT_TRUE(t->find("HUD/MissionCompleted/MissionCompletedText")->activeInHierarchy());
     }},
    {"a panel lies over the button",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         GameObject* cover = t.scene().createObject("Cover");
         // Placed above the HUD by its sorting order. The raycaster and the image below let it
         // catch the touch meant for the pause button.
         cover->addComponent<Canvas>()->sortingOrder = 60;
         cover->addComponent<GraphicRaycaster>();
         GameObject* shade = t.scene().createObject("Shade", cover);
         auto* rect = shade->addComponent<RectTransform>();
         // Anchors from 0 to 1 with no extra size stretch the shade over its whole parent, so it
         // covers the button wherever that lies.
         rect->anchorMin = {0, 0};
         rect->anchorMax = {1, 1};
         rect->sizeDelta = {0, 0};
         shade->addComponent<Image>();
         t.frames(1);
     }},
    {"the clock is stopped, the controls showing",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         // No panel is up and the touch controls still show, so only the stopped clock can tell
         // that the game must not be paused.
         t->time().setTimeScale(0);
     }},
    {"the button is switched off",
     [](GameContentEngine& t) {
         t.tap(Key::C);
         t->find("HUD/PauseButton")->getComponent<Button>()->interactable = false;
     }},
};

class FocusLossChangesNothing : public FocusPauseTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(FocusLossChangesNothing, UnderScreensThatLeaveNoPauseButtonToPress) {
    GetParam().setup(t);
    // Taken after the setup, because the screens differ: the panel is already up in the paused
    // case and down under the briefing.
    const float timeScale = t->time().timeScale();
    const bool panel = shown("HUD/PausePanel");
    const bool rig = shown("HUD/Pad-Rig");
    // Some setups press buttons themselves, and those clicks must not count.
    sounds.clear();

    loseFocus(t);
    t.frames(2);
    EXPECT_EQ(t->time().timeScale(), timeScale);
    EXPECT_EQ(shown("HUD/PausePanel"), panel);
    EXPECT_EQ(shown("HUD/Pad-Rig"), rig);
    EXPECT_EQ(sounds.clicks, 0) << "the pause button was not pressed";
}

INSTANTIATE_TEST_SUITE_P(Screens, FocusLossChangesNothing, ::testing::ValuesIn(stillCases));

struct PressCase {
    const char* what;
    std::function<void(GameContentEngine&)> press;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }

// Under a screen that has taken over from the game, the player's pauses change
// nothing: not the clock, not the touch controls, no pause panel; and the quit
// dialog's "stay" leaves that screen as it was.
class PauseUnderScreens : public FocusPauseTest, public ::testing::WithParamInterface<std::tuple<StillCase, PressCase>> {};

// Runs each chosen screen with each way of pausing. The state is read between the two, so whatever
// the press changes and does not restore shows up.
TEST_P(PauseUnderScreens, ChangesNothing) {
    const auto& [screen, press] = GetParam();
    screen.setup(t);
    const float timeScale = t->time().timeScale();
    const bool rig = shown("HUD/Pad-Rig");
    const bool panel = shown("HUD/PausePanel");
    press.press(t);
    t.frames(2);
    EXPECT_EQ(t->time().timeScale(), timeScale);
    EXPECT_EQ(shown("HUD/Pad-Rig"), rig);
    EXPECT_EQ(shown("HUD/PausePanel"), panel);
}

// The buttons are submitted directly and not tapped at their place, so a screen lying over them
// cannot take the press first. The screen's own state has to stop the pause.
const PressCase presses[] = {
    {"the pause button (tap or Start)", [](GameContentEngine& t) { t->find("HUD/PauseButton")->getComponent<Button>()->submit(); }},
    {"back, then stay",
     [](GameContentEngine& t) {
         t->find("HUD/BackButton")->getComponent<Button>()->submit();
         t.frames(1);
         // Proves that the quit dialog did open. Without this, a back button that did nothing
         // would pass as well.
         ASSERT_TRUE(t->find("HUD/QuitDialog")->activeInHierarchy());
         t->find("HUD/QuitDialog/Plate/Stay")->getComponent<Button>()->submit();
         t.frames(1);
     }},
};

// Chosen by position: the briefing, the paused game, the game-over screen and the completed panel,
// each with both presses, which makes 8 tests. Adding or moving a row in stillCases changes which
// screens are meant here.
INSTANTIATE_TEST_SUITE_P(Screens, PauseUnderScreens,
                         ::testing::Combine(::testing::Values(stillCases[0], stillCases[1], stillCases[3], stillCases[4]),
                                            ::testing::ValuesIn(presses)));

// A loss under the briefing must not be remembered: closing it afterwards starts the mission at
// full speed, without a pause panel.
TEST_F(FocusPauseTest, FocusLostUnderTheBriefingLeavesTheMissionToStartWhenItIsClosed) {
    loseFocus(t);
    gainFocus(t);
    closeBriefing();
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_TRUE(shown("HUD/Pad-Rig"));
}

// Which objects are active, by path.
std::set<std::string> activeObjects(Engine& e) {
    std::set<std::string> found;
    // Objects that outlive scene loads are kept in a scene of their own, so both are walked. As
    // the result is a set, objects with the same path count once.
    for (Scene* s : {&e.scene(), &e.persistentScene()}) {
        s->forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy()) found.insert(o.path());
            return true;
        });
    }
    return found;
}

TEST(FocusPauseMenus, LosingTheFocusInTheMainMenuChangesNothing) {
    GameContentEngine t;
    t->loadSceneNow("MainMenu");
    t.frames(5);
    const std::set<std::string> before = activeObjects(*t);
    // Created only now, so it counts the clicks from the focus loss on.
    SoundLog sounds;
    loseFocus(t);
    t.frames(5);
    EXPECT_EQ(activeObjects(*t), before);
    EXPECT_EQ(t->time().timeScale(), 1);
    EXPECT_EQ(sounds.clicks, 0);
}

// The whole game through the headless runner: from the main menu, where the
// focus goes away and comes back, into Haukila, where it does so again.
TEST(FocusPauseRun, TheTraceClockStandsStillFromTheFocusLossUntilThePlayerResumes) {
    // Data, script and trace all go into a temporary folder, so the run neither reads nor leaves
    // anything in the player's own files.
    testing_support::TempFolder dir;
    engine::RunnerOptions o = testing_support::gameRunnerOptions(dir.path() / "data");
    o.inputFile = dir.path() / "focus.txt";
    o.traceFile = dir.path() / "trace.jsonl";
    // The times on the left follow the run and not the game clock: the lines after 1.5 are still
    // carried out while the game is paused. The five dumps are the measuring points, read back in
    // this order.
    std::ofstream(o.inputFile) << R"(seed 3
0.1  focus lost
0.2  focus gained
0.25 dump objects name=PausePanel
0.3  click Menu/MissionsButton
0.6  click Missions/Cards/Haukila
1.0  key down C
1.1  key up C
1.4  dump objects name=PausePanel
1.5  focus lost
1.6  dump objects name=PausePanel
2.5  focus gained
3.4  dump objects name=PausePanel
3.5  click HUD/PausePanel/Panel/Resume
3.9  dump objects name=PausePanel
4.0  quit
)";
    const engine::RunOutcome outcome = testing_support::gameRunner().run(o);
    ASSERT_EQ(outcome.end, engine::RunEnd::Normal) << outcome.problem;

    struct Dump {
        double t;
        bool panel;  // the pause panel is shown
    };
    std::vector<Dump> dumps;
    for (const nlohmann::json& line : testing_support::readTrace(o.traceFile)) {
        if (line["type"] != "dump") continue;
        // The main menu may have no pause panel at all. The data is then empty, and the test for
        // that has to come before its first entry is read.
        dumps.push_back({line["t"].get<double>(), !line["data"].empty() && line["data"][0]["active"].get<bool>()});
    }
    ASSERT_EQ(dumps.size(), 5u);
    // The focus was lost at 0.1 and the dump comes at 0.25, so a clock stopped by the loss would
    // read about 0.1 here.
    EXPECT_NEAR(dumps[0].t, 0.25, 0.02) << "the main menu's clock runs on";
    EXPECT_FALSE(dumps[1].panel);
    EXPECT_TRUE(dumps[2].panel);
    EXPECT_GT(dumps[2].t, dumps[1].t);
    EXPECT_TRUE(dumps[3].panel) << "the focus came back; the panel stays";
    // These dumps are 1.8 s apart in the script, at 1.6 and 3.4, yet they carry the same game
    // time, even though the focus came back at 2.5.
    EXPECT_EQ(dumps[3].t, dumps[2].t) << "the clock stood still from the loss to the resume";
    EXPECT_FALSE(dumps[4].panel);
    // The resume comes at 3.5 and the dump at 3.9, so only these 0.4 s are added to the game
    // clock. The tolerance covers a frame or two.
    EXPECT_NEAR(dumps[4].t - dumps[3].t, 0.4, 0.03) << "and runs again after it";
}

}  // namespace

}  // namespace game
