/*
 * Plays a script for each case through the headless runner, from the main menu into the training
 * camp and back, then judges the run from its trace. One pass over the trace follows the current
 * scene and the clip's latest audio operation. The clip must have started in the camp, and its
 * last operation must be a stop in the very frame the menu came back.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;

namespace {

struct LoopCase {
    const char* script;
    const char* clip;
};

class MapLoops : public ::testing::TestWithParam<LoopCase> {};

// Through the headless runner on the game's real content: a looping effect
// that a map started stops when the player leaves the map for the main menu.
TEST_P(MapLoops, StopWhenTheMapUnloads) {
    const LoopCase& c = GetParam();
    testing_support::TempFolder dir;
    RunnerOptions o = testing_support::gamePlaytestOptions(dir.path(), c.script);
    o.scene = "MainMenu";
    ASSERT_EQ(testing_support::gameRunner().run(o).end, RunEnd::Normal);

    bool inCamp = false;
    bool started = false;
    std::string lastOp;
    std::int64_t lastFrame = -1;
    std::int64_t menuFrame = -1;
    for (const nlohmann::json& line : testing_support::readTrace(o.traceFile)) {
        if (line["type"] == "scene") {
            // Tested before inCamp is overwritten below, so only a menu that directly follows the
            // camp counts. The menu at the start of the run leaves menuFrame at -1.
            if (inCamp && line["name"] == "MainMenu") menuFrame = line["frame"];
            inCamp = line["name"] == "TrainingCamp";
        } else if (line["type"] == "audio" && line["clip"] == c.clip) {
            // Once true it stays true. The last operation is kept wherever it happens, so a
            // restart in the menu would show up as a final "play".
            started = started || (inCamp && line["op"] == "play");
            lastOp = line["op"];
            lastFrame = line["frame"];
        }
    }
    ASSERT_TRUE(started) << c.clip << " never started in the training camp";
    ASSERT_GE(menuFrame, 0) << "the run never went back to the main menu";
    EXPECT_EQ(lastOp, "stop") << c.clip << " still sounds in the main menu";
    EXPECT_EQ(lastFrame, menuFrame) << "stopped as the map went";
}

// The clip becomes the end of the test's name, so it must be unique among the cases and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TrainingCamp, MapLoops,
                         ::testing::Values(LoopCase{"training_camp_tank_loop.txt", "tank_driving"},
                                           LoopCase{"training_camp_house_fire.txt", "Fireburning"}),
                         [](const auto& p) { return std::string(p.param.clip); });

}  // namespace
