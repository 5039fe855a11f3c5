/*
 * Lets the autopilot play each map from two seeds in the headless runner and checks that it wins.
 * The runner writes a trace and a data folder; the test looks for the autopilot's log lines in the
 * first and the stored completion in the second. The training camp has no completion to store, so
 * there the log lines about the controls stand in for it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/EnumTable.h"
#include "engine/services/Store.h"
#include "game/core/EnumZamSceneClass.h"
#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

namespace game {

using namespace engine;

namespace {

// The runner knows a map by its scene name and the store by the name of its enum value, and the
// two can differ: "Haukila" is stored as Scene1Haukila.
struct Playtest {
    const char* scene;
    EnumZamScene value;
    std::uint64_t seed;
};

// GoogleTest finds this by the type's namespace and prints the map and seed of a failing case
// instead of its raw bytes.
void PrintTo(const Playtest& p, std::ostream* os) { *os << p.scene << " seed " << p.seed; }

class MissionPlaytest : public ::testing::TestWithParam<Playtest> {};

// Game time of the trace line whose text starts with `prefix`.
std::optional<double> loggedAt(const std::vector<nlohmann::json>& trace, const std::string& prefix) {
    // Lines are read in order, so the first match wins. The type is checked first because other
    // lines need not have a text, and rfind from position 0 matches only at the very start.
    for (const auto& line : trace) {
        if (line["type"] == "log" && line["text"].get<std::string>().rfind(prefix, 0) == 0) return line["t"].get<double>();
    }
    return std::nullopt;
}

// The autopilot plays the map from its start, through the same input as a
// person, and must see the mission stored as completed within ten minutes
// of play.
TEST_P(MissionPlaytest, TheAutopilotWinsTheMission) {
    const Playtest& p = GetParam();
    testing_support::TempFolder dir;
    // The data folder lies in this test's own temporary folder, so a stored completion can only
    // come from this run.
    RunnerOptions o = testing_support::gameRunnerOptions(dir.path() / "data");
    o.scene = p.scene;
    o.seed = p.seed;
    o.autoplay = true;
    o.seconds = 10 * 60;
    o.traceFile = dir.path() / "trace.jsonl";
    ASSERT_EQ(testing_support::gameRunner().run(o).end, RunEnd::Normal);
    const auto trace = testing_support::readTrace(o.traceFile);

    const bool camp = p.value == EnumZamScene::TrainingCamp;
    // The win is read from the autopilot's own log line, not from how the run ended, and its time
    // is printed below.
    const auto done = loggedAt(trace, camp ? "autopilot: every control used" : "autopilot: mission");
    ASSERT_TRUE(done.has_value()) << p.scene << " seed " << p.seed << " was not won";
    std::printf("%s seed %llu: won after %.1f s of play\n", p.scene, static_cast<unsigned long long>(p.seed), *done);
    if (camp) {
        // The camp never ends; the bot must have seen each control take effect.
        for (const char* control : {"walking", "firing", "aiming", "throwing", "reloading"}) {
            EXPECT_TRUE(loggedAt(trace, std::string("autopilot: ") + control + " done")) << control;
        }
        EXPECT_TRUE(loggedAt(trace, "Reload started")) << "the reload ran";
    } else {
        // The store is opened after the run has ended. The default 0 makes a completion that was
        // never written fail the check.
        EXPECT_EQ(Store(o.dataDir).getInt(enumName(p.value), 0), 1) << "the completion is stored";
    }
}

// Twenty maps with two seeds each give forty tests, ordered by map: TrainingCamp with 11,
// TrainingCamp with 29, then Haukila with 11. A new map needs both its scene name and its enum
// value here.
std::vector<Playtest> everyMapTwice() {
    const std::vector<std::pair<const char*, EnumZamScene>> maps{
        {"TrainingCamp", EnumZamScene::TrainingCamp},
        {"Haukila", EnumZamScene::Scene1Haukila},
        {"Likoharju", EnumZamScene::Scene2Likoharju},
        {"Parvavaara", EnumZamScene::Scene3Parvavaara},
        {"Bonus1", EnumZamScene::Bonus1},
        {"Bonus2", EnumZamScene::Bonus2},
        {"Bonus3", EnumZamScene::Bonus3},
        {"Bonus4", EnumZamScene::Bonus4},
        {"Bonus5", EnumZamScene::Bonus5},
        {"Bonus6", EnumZamScene::Bonus6},
        {"Bonus7", EnumZamScene::Bonus7},
        {"Bonus8", EnumZamScene::Bonus8},
        {"Juntusranta1", EnumZamScene::Juntusranta1},
        {"Juntusranta2", EnumZamScene::Juntusranta2},
        {"Juntusranta3", EnumZamScene::Juntusranta3},
        {"Juntusranta4", EnumZamScene::Juntusranta4},
        {"Juntusranta5", EnumZamScene::Juntusranta5},
        {"Juntusranta6", EnumZamScene::Juntusranta6},
        {"Juntusranta7", EnumZamScene::Juntusranta7},
        {"Juntusranta8", EnumZamScene::Juntusranta8},
    };
    std::vector<Playtest> tests;
    for (const auto& [scene, value] : maps) {
        for (std::uint64_t seed : {11u, 29u}) tests.push_back({scene, value, seed});
    }
    return tests;
}

// Test names must be unique, so the seed is part of them, as in Haukila_seed11.
INSTANTIATE_TEST_SUITE_P(Maps, MissionPlaytest, ::testing::ValuesIn(everyMapTwice()),
                         [](const auto& test) { return std::string(test.param.scene) + "_seed" + std::to_string(test.param.seed); });

}  // namespace

}  // namespace game
