/*
 * Checks that a run can be repeated exactly from its input. One test plays a written script twice
 * and compares the traces byte for byte, then changes the seed to see that the trace follows it.
 * The other plays a session by hand through a recorder, keeps the end state, and replays the
 * recording in fresh runs that must arrive at the same frame, times and objects. Scripts, traces
 * and data folders all lie in one temporary folder, told apart by the name of the run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/InputRecorder.h"
#include "engine/runner/ObjectDump.h"
#include "engine/runtime/Engine.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "tests/support/FileContents.h"
#include "tests/support/GameRunner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TraceFile.h"

using namespace engine;
using testing_support::readFile;
using testing_support::readTrace;
using testing_support::TempFolder;

namespace {

// The step of the session played by hand. The exact comparison of frames and times at the end
// needs the replay to advance by the same step.
constexpr double frameSeconds = 1.0 / 60.0;

class Replay : public ::testing::Test {
protected:
    void SetUp() override { testing_support::useWholeGame(); }

    // A run of the real game on a fresh data folder.
    RunEnd run(const std::filesystem::path& script, const std::string& name, std::optional<std::uint64_t> seed = std::nullopt) {
        // The name picks both the data folder and the trace, so each run needs a new one to start
        // without stored settings and to leave earlier traces alone.
        RunnerOptions o = testing_support::gameRunnerOptions(dir.path() / (name + "-data"));
        o.inputFile = script;
        o.traceFile = trace(name);
        // Without a value the seed line of the script counts; a given one takes its place, as the
        // run with 43 relies on.
        o.seed = seed;
        return testing_support::gameRunner().run(o).end;
    }
    std::filesystem::path trace(const std::string& name) const { return dir.path() / (name + ".jsonl"); }

    TempFolder dir;
};

// Into Haukila from the main menu, walking, aiming with the mouse, firing and
// working the on-screen controls with a finger; the settings pick a desktop
// and a seed, so that the enemies' chances come out the same.
constexpr const char* haukilaScript = R"(seed 42
platform desktop
0.3  click Menu/MissionsButton
0.6  click Missions/Cards/Haukila
1.0  key down C
1.1  key up C
1.5  axis Vertical 1
1.5  key down RightArrow
3.0  key up RightArrow
3.0  axis Vertical 0
3.1  pointer move 900 200
3.2  key down Space
3.3  key up Space
3.5  key down Space
3.6  key up Space
3.7  pointer down 0
3.8  pointer up 0
4.0  touch down 0 300 500
4.3  touch move 0 340 470
4.7  touch up 0 340 470
5.0  dump player
6.0  dump objects
7.0  quit
)";

TEST_F(Replay, TwoRunsOfOneScriptAndSeedWriteTheSameTrace) {
    const std::filesystem::path script = dir.path() / "haukila.txt";
    // The unnamed stream is closed at the end of the statement, so the script is complete on disk
    // before the first run reads it.
    std::ofstream(script) << haukilaScript;
    ASSERT_EQ(run(script, "first"), RunEnd::Normal);
    ASSERT_EQ(run(script, "second"), RunEnd::Normal);
    const std::string first = readFile(trace("first"));
    EXPECT_EQ(first, readFile(trace("second")));

    const std::vector<nlohmann::json> lines = readTrace(trace("first"));
    // Two runs stuck in the menu would also write equal traces, so the map must have been reached.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l["type"] == "scene" && l["name"] == "Haukila"; }));
    // 7.0 s at 60 frames a second is frame 420.
    EXPECT_EQ(lines.back()["frame"], 420) << "the run ends at the quit line";
    // The seed reaches the game and matters there, so equal traces mean something.
    ASSERT_EQ(run(script, "other seed", 43), RunEnd::Normal);
    EXPECT_NE(first, readFile(trace("other seed")));
}

// Device input of one frame.
using DeviceInput = std::function<void(Input&)>;

TEST_F(Replay, ASessionRecordedFromTheDevicesReplaysToItsEndState) {
    const std::filesystem::path recording = dir.path() / "session.txt";
    // Declared outside the block, to carry the end state past the life of the recorded engine.
    nlohmann::json recordedObjects;
    nlohmann::json recordedEnd;
    {
        EngineConfig config;
        config.contentDir = SNOWFRONT_CONTENT_DIR;
        config.dataDir = dir.path() / "session-data";
        config.platform = PlatformKind::Desktop;
        config.seed = 42;
        Engine game(config);
        installCoreSystems(game, false);
        game.loadSceneNow(game.content().project().firstScene);
        std::string error;
        // Seed and platform go into the recording, since the replays below are given neither.
        auto recorder = InputRecorder::open(recording, {.seed = config.seed, .platform = config.platform}, error);
        ASSERT_TRUE(recorder) << error;

        auto frame = [&](const DeviceInput& devices) {
            // Stamped with unscaled time, which moves on while a briefing holds the game clock at
            // 0. The device changes go through the recorder, so what the game gets is also what is
            // written.
            game.frame(frameSeconds, [&](Input& in) { recorder->record(game.time().unscaledTime(), in, devices); });
        };
        auto idle = [&](double seconds) {
            // Empty frames go through the recorder too. 0.3 s is about 18 of them.
            for (double left = seconds; left > 0; left -= frameSeconds) frame([](Input&) {});
        };
        // A click with the mouse, where a person sees the button.
        GameObject* training = game.find("Menu/TrainingButton");
        ASSERT_NE(training, nullptr);
        const Rect button = RectTransform::rectOf(*training);
        idle(0.3);
        frame([&](Input& in) {
            in.movePointer({button.x + button.w / 2, button.y + button.h / 2});
            in.pressPointer(0);
        });
        frame([](Input& in) { in.releasePointer(0); });
        // Stops as soon as the map is active and gives up after 30 frames, half a second, so a
        // click that missed fails the check below and does not hang the test.
        for (int i = 0; i < 30 && game.activeSceneName() != "TrainingCamp"; ++i) frame([](Input&) {});
        ASSERT_EQ(game.activeSceneName(), "TrainingCamp");
        idle(0.3);
        frame([](Input& in) { in.pressKey(Key::C); });  // the briefing closes
        frame([](Input& in) { in.releaseKey(Key::C); });
        frame([](Input& in) { in.pressKey(Key::DownArrow); });
        idle(0.7);
        // A release and a press in one frame: the recording has to keep both.
        frame([](Input& in) {
            in.releaseKey(Key::DownArrow);
            in.pressKey(Key::LeftArrow);
        });
        idle(0.4);
        frame([](Input& in) { in.releaseKey(Key::LeftArrow); });
        for (int shot = 0; shot < 3; ++shot) {
            frame([&](Input& in) {
                // The three points lie at x 700.5, 740.75 and 781, which gives the recording
                // fractions to keep.
                in.movePointer({700.5f + 40.25f * static_cast<float>(shot), 250.75f});
                in.pressKey(Key::Space);
            });
            idle(0.2);
            frame([](Input& in) { in.releaseKey(Key::Space); });
            idle(0.2);
        }
        frame([](Input& in) { in.touchDown(0, {200.5f, 560.25f}); });
        for (int step = 1; step <= 10; ++step) {
            frame([&](Input& in) {
                // Ten steps of 4.1 and -2.3 lead from (200.5, 560.25) to (241.5, 537.25), where
                // the finger is lifted.
                in.touchMove(0, {200.5f + 4.1f * static_cast<float>(step), 560.25f - 2.3f * static_cast<float>(step)});
            });
        }
        frame([](Input& in) { in.touchUp(0, {241.5f, 537.25f}); });
        idle(1.0);
        // Must come before the recording is read back below.
        recorder->finish();
        recordedObjects = dumpObjects(game, "", "");
        // The keys are those of the last line of a trace, so that the two can be compared by name.
        recordedEnd = {{"frame", game.time().frameCount()},
                       {"t", game.time().time()},
                       {"rt", game.time().unscaledTime()},
                       {"scene", game.activeSceneName()},
                       {"timeScale", game.time().timeScale()}};
    }
    const InputScript session = loadInputScript(recording);
    // Makes sure that mouse, keyboard and finger all reached the recording.
    for (InputCommand::Kind kind : {InputCommand::Kind::PointerDown, InputCommand::Kind::KeyDown, InputCommand::Kind::TouchMove}) {
        EXPECT_TRUE(std::any_of(session.commands.begin(), session.commands.end(), [&](const InputCommand& c) { return c.kind == kind; }));
    }

    // The recording as it is, twice; and once with a look at every object after its last frame.
    ASSERT_EQ(run(recording, "replay"), RunEnd::Normal);
    ASSERT_EQ(run(recording, "again"), RunEnd::Normal);
    EXPECT_EQ(readFile(trace("replay")), readFile(trace("again")));
    const std::filesystem::path withDump = dir.path() / "session-dump.txt";
    // Takes the time of the last command and is appended behind it, so the objects are dumped at
    // the end of the session, where the recorded engine was dumped. It has a run of its own
    // because the dump adds a line to the trace.
    const InputCommand dumpAll{.time = session.commands.back().time, .kind = InputCommand::Kind::Dump, .what = "objects"};
    std::ofstream(withDump) << readFile(recording) << formatInputCommand(dumpAll) << "\n";
    ASSERT_EQ(run(withDump, "dumped"), RunEnd::Normal);

    const std::vector<nlohmann::json> replayed = readTrace(trace("replay"));
    const nlohmann::json& end = replayed.back();
    EXPECT_EQ(end["scene"], "TrainingCamp") << "the click in the menu came through";
    EXPECT_GE(std::count_if(replayed.begin(), replayed.end(),
                            [](const auto& l) { return l["type"] == "audio" && l["clip"] == "RifleSingleShot" && l["op"] == "play"; }),
              3)
        << "the shots came through";
    // Compared exactly, times included: the replay has to make the same steps, and nearly equal is
    // not enough.
    for (const char* key : {"frame", "t", "rt", "scene", "timeScale"}) EXPECT_EQ(end[key], recordedEnd[key]) << key;
    const std::vector<nlohmann::json> dumped = readTrace(trace("dumped"));
    auto dump = std::find_if(dumped.begin(), dumped.end(), [](const auto& l) { return l["type"] == "dump"; });
    ASSERT_NE(dump, dumped.end());
    // The objects can be compared only if both dumps were taken in the same frame.
    EXPECT_EQ((*dump)["frame"], recordedEnd["frame"]);
    EXPECT_EQ((*dump)["data"], recordedObjects);
}

}  // namespace
