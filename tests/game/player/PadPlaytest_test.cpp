/*
 * Plays the real game headless from a script of timed pad events and judges the run by the trace
 * it writes. The script also asks for dumps at chosen moments, and the test sorts the trace lines
 * by kind, then compares dumps taken before and after an action. The checks rely on the order and
 * number of the dumps, so a dump added to the script changes the indexes used below.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;

namespace {

// From the main menu into the training camp and through its briefing with
// nothing but a game pad, as CI and a developer would run it headless on the
// game's real content.
constexpr const char* padScript = R"(# the d-pad finds Training under Missions, A starts it
0.30 pad button dpdown down
0.35 pad button dpdown up
0.40 pad button dpdown down
0.45 pad button dpdown up
0.50 pad button a down
0.55 pad button a up
# Start does not reach the HUD's pause button under the briefing
0.80 pad button start down
0.85 pad button start up
0.90 dump objects name=PausePanel
# the briefing's GO has the focus: A closes it
1.00 pad button a down
1.05 pad button a up
1.50 dump objects name=Player
1.50 pad axis leftx 1
2.50 pad axis leftx 0
2.50 dump objects name=Player
2.60 dump player
2.70 pad axis righttrigger 1
2.80 pad axis righttrigger 0
2.90 dump player
3.00 pad button start down
3.05 pad button start up
3.20 dump objects name=PausePanel
3.50 pad button start down
3.55 pad button start up
3.70 dump objects name=PausePanel
3.80 quit
)";

TEST(PadPlaytest, APadAloneStartsTheTrainingCampWalksFiresAndPauses) {
    testing_support::TempFolder dir;
    RunnerOptions o = testing_support::gameRunnerOptions(dir.path() / "data");
    o.inputFile = dir.path() / "pad.txt";
    o.traceFile = dir.path() / "trace.jsonl";
    // The stream is a temporary, closed at the end of this statement, so the script is completely
    // on disk before the runner opens it.
    std::ofstream(o.inputFile) << padScript;
    ASSERT_EQ(testing_support::gameRunner().run(o).end, RunEnd::Normal);

    std::vector<std::string> scenes;
    // Here player holds the dumps of the object named Player, with position and rotation, while
    // players holds those of the player's state, such as the bullet count.
    std::vector<nlohmann::json> player, players, pausePanel;
    nlohmann::json end;
    for (const nlohmann::json& line : testing_support::readTrace(o.traceFile)) {
        if (line["type"] == "scene") scenes.push_back(line["name"]);
        if (line["type"] == "end") end = line;
        if (line["type"] != "dump") continue;
        if (line["what"] == "player") players.push_back(line["data"]);
        // Dumps that found nothing are dropped, so the sizes checked below count only objects that
        // existed. The script asks for two names, so whatever is not Player is the pause panel.
        if (line["what"] == "objects" && !line["data"].empty()) {
            (line["data"][0]["name"] == "Player" ? player : pausePanel).push_back(line["data"][0]);
        }
    }
    // The sizes and the scene order are asserted, not just expected, because the lines after them
    // index into these lists.
    ASSERT_EQ(scenes, (std::vector<std::string>{"MainMenu", "TrainingCamp"}));
    ASSERT_EQ(player.size(), 2u) << "the briefing must be closed for the soldier to be dumped twice";

    // A second of full stick to the right: the on-screen joystick's speed, 0.8 x speedMultiplier (7) units a second.
    const double dx = player[1]["position"][0].get<double>() - player[0]["position"][0].get<double>();
    const double dy = player[1]["position"][1].get<double>() - player[0]["position"][1].get<double>();
    // The stick is held from 1.50 to 2.50 and the dumps are taken at the same two times, so the
    // distance is 0.8 x 7 x 1 = 5.6 units.
    EXPECT_NEAR(dx, 5.6, 0.15);
    EXPECT_NEAR(dy, 0, 0.05);
    EXPECT_NEAR(player[1]["rotation"].get<double>(), -90, 0.5) << "he faces the way he walked";

    ASSERT_EQ(players.size(), 2u);
    // The dumps at 2.60 and 2.90 enclose a single pull of the trigger, held for 0.1 s, so a weapon
    // that fired twice in that time would fail.
    EXPECT_EQ(players[1]["BulletCount"].get<int>(), players[0]["BulletCount"].get<int>() - 1) << "the right trigger fired once";

    // Taken at 0.90 under the briefing, at 3.20 after the first Start and at 3.70 after the
    // second.
    ASSERT_EQ(pausePanel.size(), 3u);
    EXPECT_FALSE(pausePanel[0]["active"].get<bool>()) << "the briefing keeps Start from the HUD below it";
    EXPECT_TRUE(pausePanel[1]["active"].get<bool>()) << "Start paused the game";
    EXPECT_FALSE(pausePanel[2]["active"].get<bool>()) << "and Start again resumed it";
    // Read from the trace's closing line: the second Start must also have set the clock running
    // again, not just hidden the panel.
    EXPECT_EQ(end["timeScale"], 1);
    EXPECT_EQ(end["scene"], "TrainingCamp");
}

}  // namespace
