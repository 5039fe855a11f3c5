/*
 * Plays whole headless runs and judges them by the outcome that run returns and by the trace file
 * it leaves, one JSON object a line. A test takes its options from the fixture, which turns a
 * script text into a run inside a temporary folder, then sets limits or settings, runs, and reads
 * the trace back. The small component below turns input state into log lines, and those lines show
 * that a scripted command got as far as a component. It has to be registered before a scene with
 * it is loaded, so the fixture does that first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/InputDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "tests/support/ScriptedRun.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;
using testing_support::readTrace;
using testing_support::TempFolder;

namespace {

// Logs what the input state shows, so the trace proves that a script reached the game.
class InputEcho : public Component {
public:
    int presses = 0;
    // What the run was started with: its platform and the first number its seed gives.
    void start() override {
        // A test can rebuild this exact text with its own Random of the same seed, so comparing
        // one string checks both the platform and the seed.
        Log::info("started on " + std::string(platformName(engine().app().platform)) + " drawing " +
                  std::to_string(engine().random().range(0, 1000000)));
    }
    void update() override {
        Input& in = engine().input();
        // True in the frame of the press, not while the key stays held: the first test holds Space
        // from 0.05 s to 0.1 s, several frames, and expects a count of one.
        if (in.keyDown(Key::Space)) {
            ++presses;
            Log::info("space down at frame " + std::to_string(engine().time().frameCount()));
        }
        // Logs changes alone. As the last value starts at 0, an axis that stays at 0 leaves no
        // line.
        if (in.axis("Horizontal") != lastAxis_) {
            lastAxis_ = in.axis("Horizontal");
            Log::info("horizontal " + std::to_string(lastAxis_));
        }
        if (in.keyDown(Key::Q)) engine().quit();
    }
    void onPointerUp(const PointerEvent&) override { Log::info("clicked " + gameObject().name()); }
    // Puts the counter into the object dump, where the first test finds it under components,
    // InputEcho, presses.
    static void describe(Fields<InputEcho>& f) { f("presses", &InputEcho::presses); }

private:
    float lastAxis_ = 0;
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    // The registry is global, so tests that share a process register the same name again here.
    void SetUp() override { Registry::global().add<InputEcho>("InputEcho"); }
    RunnerOptions options(const std::string& script) {
        return testing_support::scriptedRunOptions(dir.path(), testing_support::TestEngine::defaultContentDir(), "Echo", script);
    }
    TempFolder dir;
};

TEST_F(HeadlessRunnerTest, ScriptDrivesTheGameAndTheTraceRecordsIt) {
    RunnerOptions o = options(
        "# a comment\n"
        "0.05 key down Space\n"
        "0.1 key up Space\n"
        "0.2 axis Horizontal 0.5\n"
        "0.25 click Echo\n"
        "0.3 dump objects name=Echo\n"
        "0.5 quit\n");
    // The limit lies far behind the quit line at 0.5 s, so the end time checked below tells which
    // of the two ended the run.
    o.seconds = 5;
    ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal);
    auto trace = readTrace(o.traceFile);
    // Stops the test here, because front() and back() need at least one line.
    ASSERT_FALSE(trace.empty());
    for (const auto& line : trace) {
        for (const char* key : {"t", "rt", "frame", "type"}) EXPECT_TRUE(line.contains(key)) << line;
    }
    EXPECT_EQ(trace.front()["type"], "scene");
    EXPECT_EQ(trace.front()["name"], "Echo");
    auto logged = [&](const std::string& text) {
        // The type is compared first because the line is const, and operator[] on a const JSON
        // object needs the key to exist; lines of other types may have no text.
        return std::any_of(trace.begin(), trace.end(), [&](const auto& l) { return l["type"] == "log" && l["text"] == text; });
    };
    // 0.05 s falls in the third frame of 1/60 s.
    EXPECT_TRUE(logged("space down at frame 3"));
    // std::to_string writes a float with six decimals, so 0.5 becomes 0.500000.
    EXPECT_TRUE(logged("horizontal 0.500000"));
    EXPECT_TRUE(logged("clicked Echo"));
    auto dump = std::find_if(trace.begin(), trace.end(), [](const auto& l) { return l["type"] == "dump"; });
    ASSERT_NE(dump, trace.end());
    EXPECT_EQ((*dump)["what"], "objects");
    ASSERT_EQ((*dump)["data"].size(), 1u);
    EXPECT_EQ((*dump)["data"][0]["components"]["InputEcho"]["presses"], 1);
    EXPECT_EQ((*dump)["data"][0]["path"], "Echo");
    const auto& end = trace.back();
    EXPECT_EQ(end["type"], "end");
    EXPECT_EQ(end["scene"], "Echo");
    EXPECT_EQ(end["timeScale"], 1.0);
    // A command takes effect in a whole frame, so the end may be off by one step of 1/60 s; the
    // extra 1e-9 absorbs rounding in the summed time.
    EXPECT_NEAR(end["rt"].get<double>(), 0.5, 1.0 / 60 + 1e-9) << "quit ends the run in its frame";
}

TEST_F(HeadlessRunnerTest, RunEndsAfterTheGivenFramesOrSeconds) {
    RunnerOptions o = options("");
    o.frames = 7;
    ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal);
    EXPECT_EQ(readTrace(o.traceFile).back()["frame"], 7);
    // Leaves the seconds as the one limit: 0.5 s in steps of 0.1 s makes five frames.
    o.frames.reset();
    o.seconds = 0.5;
    o.dt = 0.1;
    ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal);
    EXPECT_EQ(readTrace(o.traceFile).back()["frame"], 5);
}

// One line a frame, each a time in milliseconds; a file that cannot be made refuses the run.
TEST_F(HeadlessRunnerTest, FrameTimesAreWrittenOneLineAFrame) {
    RunnerOptions o = options("");
    o.frames = 9;
    o.frameTimesFile = dir.path() / "frames.txt";
    ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal);
    std::ifstream in(o.frameTimesFile);
    std::vector<double> times;
    for (std::string line; std::getline(in, line);) {
        // stod stops at the first character that is not part of the number, so the length it used
        // must equal the line's to prove that nothing follows.
        std::size_t used = 0;
        times.push_back(std::stod(line, &used));
        EXPECT_EQ(used, line.size()) << line;
    }
    ASSERT_EQ(times.size(), 9u);
    for (double t : times) {
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 10000);
    }
    o.frameTimesFile = dir.path() / "no such folder" / "frames.txt";
    EXPECT_EQ(HeadlessRunner().run(o).end, RunEnd::Refused);
}

TEST_F(HeadlessRunnerTest, GameQuittingEndsTheRun) {
    RunnerOptions o = options("0.1 key down Q\n");
    // Far beyond the key press at 0.1 s, so an end before 0.2 s can only come from the component's
    // own call to quit.
    o.seconds = 100;
    ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal);
    EXPECT_LT(readTrace(o.traceFile).back()["rt"].get<double>(), 0.2);
}

TEST_F(HeadlessRunnerTest, RefusedInputEndsWithStatusTwoBeforeAnythingRuns) {
    struct Case {
        const char* what;
        std::string script;
        std::string scene;
    };
    for (const Case& c : {Case{"malformed line", "0.1 key down Spcae\n", "Echo"}, Case{"unknown dump", "0.1 dump everything\n", "Echo"},
                          Case{"unknown scene", "", "NoSuchScene"}, Case{"scene name outside the folder", "", "../Echo"}}) {
        RunnerOptions o = options(c.script);
        o.scene = c.scene;
        o.frames = 3;
        // The cases share one folder, so a trace left by an earlier case could otherwise be read
        // as this one's.
        std::filesystem::remove(o.traceFile);
        EXPECT_EQ(HeadlessRunner().run(o).end, RunEnd::Refused) << c.what;
        auto trace = readTrace(o.traceFile);
        // Also true for an empty trace, so a run refused before it wrote a line passes.
        EXPECT_TRUE(std::none_of(trace.begin(), trace.end(), [](const auto& l) { return l["type"] == "end"; })) << c.what;
    }
}

TEST_F(HeadlessRunnerTest, TheCommandLineOverridesTheScriptsSettingsWhichOverrideTheDefaults) {
    struct Case {
        const char* what;
        std::string settings;
        std::optional<std::uint64_t> seed;
        bool editor;
        // Empty leaves the choice of scene to the script, as an empty seed leaves the seed to it.
        std::string scene;
        std::uint64_t expectedSeed;
        const char* expectedPlatform;
    };
    const std::string given = "seed 42\nplatform desktop\nscene Echo\n";
    // The third case gives both sources: seed 7 and the editor must win over the script's 42 and
    // desktop. In the fourth the script names a scene that does not exist, so a normal end shows
    // that the option replaced it.
    for (const Case& c : {Case{"defaults", "", std::nullopt, false, "Echo", 1, "android"},
                          Case{"the script's", given, std::nullopt, false, "", 42, "desktop"},
                          Case{"the command line's", given, 7, true, "Echo", 7, "editor"},
                          Case{"the command line's scene", "scene NoSuchScene\n", std::nullopt, false, "Echo", 1, "android"}}) {
        RunnerOptions o = options(c.settings + "0.1 quit\n");
        o.seed = c.seed;
        o.editor = c.editor;
        o.scene = c.scene;
        ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal) << c.what;
        const auto trace = readTrace(o.traceFile);
        Random random(c.expectedSeed);
        const std::string started =
            "started on " + std::string(c.expectedPlatform) + " drawing " + std::to_string(random.range(0, 1000000));
        EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const auto& l) { return l["type"] == "log" && l["text"] == started; }))
            << c.what << ": no '" << started << "'";
        EXPECT_EQ(trace.back()["scene"], "Echo") << c.what;
    }
}

TEST_F(HeadlessRunnerTest, AScriptThatQuitsRunsToItsQuitLine) {
    struct Case {
        std::string script;
        std::optional<double> seconds;
        double expectedEnd;
    };
    // A quit at 12 s carries the run past the 10 s that end an empty script, while an explicit
    // limit of 1 s still cuts the same script short.
    for (const Case& c : {Case{"12 quit\n", std::nullopt, 12}, Case{"", std::nullopt, 10}, Case{"12 quit\n", 1.0, 1}}) {
        RunnerOptions o = options(c.script);
        o.seconds = c.seconds;
        ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal) << c.script;
        EXPECT_NEAR(readTrace(o.traceFile).back()["rt"].get<double>(), c.expectedEnd, 1.0 / 60 + 1e-9) << c.script;
    }
}

// Presses Space in its third frame and quits in its fifth, after the script's input.
class ScriptedPilot : public InputDriver {
public:
    void drive(Engine& engine, Input& input) override {
        // Counts before comparing, so the first call is frame 1, in step with the engine's frame
        // count that the test expects in the log.
        ++frames_;
        if (frames_ == 3) input.pressKey(Key::Space);
        if (frames_ == 4) input.releaseKey(Key::Space);
        if (frames_ == 5) engine.quit();
    }

private:
    int frames_ = 0;
};

TEST_F(HeadlessRunnerTest, TheAutopilotPlaysEachFrameAndEndsTheRun) {
    RunnerOptions o = options("");
    o.autoplay = true;
    o.inputFile.clear();
    const RunOutcome without = HeadlessRunner().run(o);
    EXPECT_EQ(without.end, RunEnd::Refused) << "no autopilot to play";
    EXPECT_EQ(without.problem, "--autoplay: this build has no autopilot");

    ASSERT_EQ(HeadlessRunner({.autopilot = [] { return std::make_unique<ScriptedPilot>(); }}).run(o).end, RunEnd::Normal);
    auto trace = readTrace(o.traceFile);
    // value() gives an empty string for lines without a text, so no check of the type is needed.
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const auto& l) { return l.value("text", "") == "space down at frame 3"; }));
    EXPECT_EQ(trace.back()["frame"], 5);
}

TEST_F(HeadlessRunnerTest, ATraceThatCannotBeWrittenEndsTheRunWithStatusOne) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    // A few lines fail only when the file is closed; many (a dump every frame) while the run goes on.
    std::string dumps;
    // One dump for each of the 600 frames: entry 60 has the time 1.0 s.
    for (int frame = 0; frame < 600; ++frame) dumps += std::to_string(frame / 60.0) + " dump objects\n";
    for (const std::string& script : {std::string(), dumps}) {
        RunnerOptions o = options(script);
        o.traceFile = "/dev/full";
        o.frames = 600;
        const RunOutcome outcome = HeadlessRunner().run(o);
        EXPECT_EQ(outcome.end, RunEnd::Failed) << (script.empty() ? "few lines" : "many lines");
        // The text after the colon is the system's reason, which is left open here.
        EXPECT_NE(outcome.problem.find("cannot write the trace /dev/full: "), std::string::npos) << outcome.problem;
    }
}

}  // namespace
