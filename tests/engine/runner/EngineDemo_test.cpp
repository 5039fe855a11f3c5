#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/runner/HeadlessRunner.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/ScriptedRun.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;
using testing_support::readTrace;
using testing_support::TempFolder;

namespace {

// The engine demo scene, played headless with the engine's own systems and no
// game: the on-screen joystick walks the soldier into the crates.
class EngineDemoTest : public ::testing::Test {
protected:
    void SetUp() override { registerEngineComponents(); }

    std::vector<nlohmann::json> play(const std::string& script) {
        RunnerOptions o = testing_support::scriptedRunOptions(dir.path(), SNOWFRONT_CONTENT_DIR, "EngineDemo", script);
        EXPECT_EQ(HeadlessRunner({.engineSetup = [](Engine& e) { installCoreSystems(e, false); }}).run(o).end, RunEnd::Normal);
        return readTrace(o.traceFile);
    }

    TempFolder dir;
};

// The dumped object of that name at that unscaled time.
nlohmann::json dumped(const std::vector<nlohmann::json>& trace, double time, const std::string& name) {
    for (const auto& line : trace) {
        if (line["type"] != "dump" || std::abs(line["rt"].get<double>() - time) > 0.02) continue;
        for (const auto& object : line["data"]) {
            if (object["name"] == name) return object;
        }
    }
    ADD_FAILURE() << "no dump of " << name << " at " << time;
    return nlohmann::json::object({{"position", {0, 0}}, {"rotation", 0}});
}

float x(const nlohmann::json& o) { return o["position"][0].get<float>(); }
float y(const nlohmann::json& o) { return o["position"][1].get<float>(); }
// The heading in (-180, 180].
float heading(const nlohmann::json& o) { return std::remainder(o["rotation"].get<float>(), 360.0f); }

}  // namespace

TEST_F(EngineDemoTest, TheJoystickWalksTheSoldierIntoTheCratesAndTheButtonClicks) {
    // 1280 x 720 game pixels; the stick's centre sits 184 px from the left, 184 px up from the bottom.
    auto trace = play(
        "0.1  dump objects name=Walker\n"
        "0.1  dump objects name=Crate1\n"
        "0.2  touch down 1 184 536\n"
        "0.25 touch move 1 284 536\n"
        "3.0  dump objects name=Walker\n"
        "3.0  dump objects name=Crate1\n"
        "3.05 touch move 1 184 436\n"
        "4.0  dump objects name=Walker\n"
        "4.05 touch up 1 184 436\n"
        "4.2  dump objects name=Walker\n"
        "4.5  dump objects name=Walker\n"
        "4.6  click DemoUI/ClickButton\n"
        "4.8  quit\n");
    const auto start = dumped(trace, 0.1, "Walker");
    const auto crateStart = dumped(trace, 0.1, "Crate1");
    const auto right = dumped(trace, 3.0, "Walker");
    const auto crateAfter = dumped(trace, 3.0, "Crate1");
    const auto up = dumped(trace, 4.0, "Walker");
    const auto letGo = dumped(trace, 4.2, "Walker");
    const auto stopped = dumped(trace, 4.5, "Walker");

    // Right: the sprite's top (its front) turns to +x, and it goes that way until the crate is in its way.
    EXPECT_GT(x(right) - x(start), 3.0f);
    EXPECT_NEAR(y(right), y(start), 0.3f);
    EXPECT_NEAR(heading(right), -90.0f, 1.0f);
    // The crate was pushed: the bodies met.
    EXPECT_GT(x(crateAfter) - x(crateStart), 0.5f);
    // Up: it turns and walks up.
    EXPECT_GT(y(up) - y(right), 2.0f);
    EXPECT_NEAR(heading(up), 0.0f, 1.0f);
    // Let go: it stands, facing where it went.
    EXPECT_NEAR(x(stopped), x(letGo), 0.01f);
    EXPECT_NEAR(y(stopped), y(letGo), 0.01f);
    EXPECT_NEAR(heading(stopped), 0.0f, 1.0f);

    bool clicked = false;
    for (const auto& line : trace) {
        if (line["type"] == "audio" && line["op"] == "play" && line["clip"] == "MenuClick") clicked = true;
    }
    EXPECT_TRUE(clicked) << "the button plays no click";
    for (const auto& line : trace) {
        if (line["type"] == "log") {
            EXPECT_NE(line["level"], "error") << line;
        }
    }
}
