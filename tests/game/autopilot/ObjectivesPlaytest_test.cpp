#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/Store.h"
#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;

namespace {

// The HUD's objectives counter, read every half second while the autopilot
// wins Haukila on the real game: it starts at none of the two tanks, counts
// each one as it goes, and reads all of them when the mission is stored.
TEST(ObjectivesPlaytest, HaukilasCounterStartsAtNoneOfTwoTanksAndCountsUpAsTheAutopilotWins) {
    testing_support::TempFolder dir;
    RunnerOptions o = testing_support::gameRunnerOptions(dir.path() / "data");
    o.scene = "Haukila";
    o.seed = 11;
    o.autoplay = true;
    o.seconds = 15 * 60;
    o.inputFile = dir.path() / "dumps.txt";
    o.traceFile = dir.path() / "trace.jsonl";
    {
        std::ofstream script(o.inputFile);
        for (int i = 0; i < 2 * 15 * 60; ++i) script << i * 0.5 << " dump objects name=Count\n";
    }
    ASSERT_EQ(testing_support::gameRunner().run(o).end, RunEnd::Normal);
    ASSERT_EQ(Store(o.dataDir).getInt("Scene1Haukila", 0), 1) << "the autopilot won";

    std::vector<std::string> readings;
    for (const auto& line : testing_support::readTrace(o.traceFile)) {
        if (line["type"] != "dump") continue;
        for (const auto& object : line["data"]) {
            if (object["path"] == "HUD/Objectives/Count") readings.push_back(object["components"]["Text"]["text"]);
        }
    }
    ASSERT_GE(readings.size(), 3u);
    EXPECT_EQ(readings.front(), "TANKS 0/2") << "at the start";
    EXPECT_EQ(readings.back(), "TANKS 2/2") << "at the win";
    std::vector<std::string> changes{readings.front()};
    for (const std::string& r : readings) {
        if (r != changes.back()) changes.push_back(r);
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"TANKS 0/2", "TANKS 1/2", "TANKS 2/2"})) << "one tank at a time, never back";
}

}  // namespace
