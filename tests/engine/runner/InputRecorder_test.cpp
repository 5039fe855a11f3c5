/*
 * Records what devices write into the input state, then checks that the recording, played as an
 * input script by a headless run, rebuilds that state frame by frame. Opening comes first and
 * yields either a recorder or an error text. After that each frame hands record its time, the
 * input and a function that plays the devices, and finish closes the script with a quit line if
 * there was a frame. Since a recording is an ordinary script, the tests without an engine read it
 * back with the script parser.
 */
#include "engine/runner/InputRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/runner/HeadlessRunner.h"
#include "engine/runtime/Engine.h"
#include "tests/support/FileContents.h"
#include "tests/support/InputStateLog.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::inputLines;
using testing_support::readFile;
using testing_support::TempFolder;

namespace {

// Holds G while a finger is down, as an on-screen button holds its key. The
// replay does that again by itself, so a recording must leave it out.
class FingerHoldsG : public EngineSystem {
public:
    void afterInput(Input& input) override {
        // A finger in its Ended phase can still be listed but no longer holds the key. Without
        // touches any_of gives false, so G is released.
        const bool fingerDown =
            std::any_of(input.touches().begin(), input.touches().end(), [](const Touch& t) { return t.phase != TouchPhase::Ended; });
        if (fingerDown) {
            input.pressKey(Key::G);
        } else {
            input.releaseKey(Key::G);
        }
    }
};

using DeviceInput = std::function<void(Input&)>;

// What devices write, frame by frame, with the cases that a naive recording gets wrong.
std::vector<DeviceInput> deviceFrames() {
    // One entry is one frame, and the state carries over from entry to entry, so the order
    // matters: Space goes down in the first entry and is still held when the third lets it go.
    // Inserting or moving an entry changes what the later ones test.
    return {
        [](Input& in) { in.pressKey(Key::Space); },
        [](Input&) {},
        [](Input& in) {  // released and pressed again within one frame
            in.releaseKey(Key::Space);
            in.pressKey(Key::Space);
        },
        [](Input& in) {
            // Space begins this frame held and ends it up, with a whole second press in between;
            // the state at the frame's two ends would show a plain release.
            in.releaseKey(Key::Space);
            in.pressKey(Key::Space);
            in.releaseKey(Key::Space);
        },
        [](Input& in) {  // a tap
            in.pressKey(Key::A);
            in.releaseKey(Key::A);
        },
        [](Input& in) {
            // The opposite case: D begins up and ends held, with two presses in one frame.
            in.pressKey(Key::D);
            in.releaseKey(Key::D);
            in.pressKey(Key::D);
        },
        [](Input& in) { in.pressKey(Key::D); },  // again while held: nothing new
        [](Input& in) {
            in.releaseKey(Key::D);
            in.setAxis("Horizontal", 0.25f);
        },
        [](Input& in) {
            // A third has no short decimal form, so the recording must write enough digits to get
            // the same float back. Horizontal is set to the value it already has.
            in.setAxis("Vertical", -1.0f / 3.0f);
            in.setAxis("Horizontal", 0.25f);
        },
        [](Input& in) { in.setAxis("Horizontal", 0); },
        [](Input& in) {
            in.movePointer({640.5f, 360.25f});
            in.pressPointer(0);
        },
        [](Input& in) {
            in.movePointer({641.1f, 359.7f});
            in.releasePointer(0);
            in.pressPointer(1);
            in.releasePointer(1);
        },
        [](Input& in) {
            in.touchDown(0, {100.123f, 200.456f});
            in.touchDown(1, {1000, 50});
        },
        [](Input& in) {
            // Two moves of one finger in the same frame.
            in.touchMove(0, {101.7f, 203.3f});
            in.touchMove(0, {102.9f, 205.1f});
            in.touchMove(5, {1, 1});  // no such finger: the input ignores it
        },
        [](Input& in) {
            // The finger lifts at a point it was not moved to before, so the position of the touch
            // up itself has to be recorded.
            in.touchUp(1, {1001, 51});
        },
        [](Input&) {},
        [](Input& in) {
            // Finger 0 ends and comes down again in one frame, under the same id.
            in.touchUp(0, {103, 206});
            in.touchDown(0, {300, 300});
        },
        [](Input& in) {
            in.touchUp(0, {300, 301});
            in.pressKey(Key::Escape);
        },
        [](Input& in) {
            in.pad().pressButton(PadButton::A);
            in.pad().setAxis(PadAxis::LeftX, 0.6f);
            in.pad().setAxis(PadAxis::RightTrigger, 0.7f);
        },
        [](Input& in) {  // a tap between two frames, and a button let go and pressed again
            in.pad().pressButton(PadButton::X);
            in.pad().releaseButton(PadButton::X);
            in.pad().releaseButton(PadButton::A);
            in.pad().pressButton(PadButton::A);
            in.pad().setAxis(PadAxis::RightY, -1.0f / 3.0f);
        },
        [](Input& in) {
            in.pad().setAxis(PadAxis::LeftX, 0);
            in.pad().setAxis(PadAxis::RightTrigger, 0.45f);  // still firing: above the release point
        },
        [](Input& in) { in.pad().release(); },
        [](Input&) {},
        [](Input& in) {  // focus lost as the window is minimised too
            in.loseFocus();
            in.loseFocus();
        },
        [](Input&) {},
        [](Input& in) { in.gainFocus(); },
        [](Input& in) {  // away and back within one frame
            in.loseFocus();
            in.gainFocus();
        },
        [](Input& in) { in.loseFocus(); },
        [](Input& in) {  // back and away again
            in.gainFocus();
            in.loseFocus();
        },
        [](Input& in) { in.gainFocus(); },
    };
}

// Returns the texts of the log lines that begin with "input " and hands the end line out through
// the reference, which is left as it was if the trace has none. rfind with position 0 looks at the
// start of the text alone, so it works as a prefix test.
std::vector<std::string> inputLinesOfTrace(const std::filesystem::path& file, nlohmann::json& end) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line["type"] == "log" && line["text"].get<std::string>().rfind("input ", 0) == 0) lines.push_back(line["text"]);
        if (line["type"] == "end") end = line;
    }
    return lines;
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::registerInputStateLog(); }
    TempFolder dir;
};

TEST_F(InputRecorderTest, ARecordingReplaysToTheSameInputEveryFrame) {
    const std::filesystem::path scene = testing_support::writeInputStateLogScene(dir.path());
    const std::filesystem::path recording = dir.path() / "recording.txt";
    std::vector<std::string> recorded;
    long long frames = 0;
    {
        testing_support::TestEngine t(PlatformKind::Desktop);
        // The replay adds the same system, so G is pressed there by the replayed fingers. Were G
        // recorded too, it would be fed in twice.
        t->addSystem<FingerHoldsG>();
        t->loadSceneFileNow(scene);
        std::string error;
        auto recorder = InputRecorder::open(recording, {.seed = 1, .platform = PlatformKind::Desktop, .scene = scene.string()}, error);
        ASSERT_TRUE(recorder) << error;
        LogCapture log;
        auto play = [&](const DeviceInput& devices) {
            // The time is read inside the callback that feeds the frame's input, so the commands
            // carry the time of the frame they belong to.
            t.frameWith([&](Input& in) { recorder->record(t->time().unscaledTime(), in, devices); });
        };
        for (const DeviceInput& devices : deviceFrames()) play(devices);
        // Past the runner's 10 s for scripts that do not end themselves.
        while (t->time().unscaledTime() < 10.5) play([](Input&) {});
        // Input in the very last frame shows that the replay still plays that frame before it
        // ends.
        play([](Input& in) { in.pressKey(Key::Q); });
        // Writes the quit line, without which the replay would stop at the runner's default 10 s.
        recorder->finish();
        recorded = inputLines(log.lines());
        frames = t->time().frameCount();
    }
    const std::string text = readFile(recording);
    EXPECT_THAT(text, Not(HasSubstr("key down G"))) << "what the on-screen controls and the pad mapping make is not recorded";
    EXPECT_THAT(text, HasSubstr(" pad button x down\n"));
    EXPECT_THAT(text, HasSubstr(" pad axis righttrigger 0.45\n"));
    // The input ignored finger 5, so its move must not reach the file.
    EXPECT_THAT(text, Not(HasSubstr("touch move 5")));
    EXPECT_THAT(text, HasSubstr("\nplatform desktop\n"));

    RunnerOptions o;
    o.contentDir = testing_support::TestEngine::defaultContentDir();
    o.dataDir = dir.path() / "data";
    o.inputFile = recording;
    o.traceFile = dir.path() / "trace.jsonl";
    // No scene or platform is set in the options: both come from the settings at the head of the
    // recording.
    ASSERT_EQ(HeadlessRunner({.engineSetup = [](Engine& e) { e.addSystem<FingerHoldsG>(); }}).run(o).end, RunEnd::Normal);
    nlohmann::json end;
    const std::vector<std::string> replayed = inputLinesOfTrace(o.traceFile, end);
    // Equal lengths are asserted first because the loop indexes both lists.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
    EXPECT_EQ(end["frame"], frames) << "the replay ends after the recording's last frame";
    EXPECT_EQ(end["scene"], "InputStateLog");
}

TEST_F(InputRecorderTest, EveryFrameIsOnDiskBeforeTheRunEnds) {
    const std::filesystem::path recording = dir.path() / "recording.txt";
    std::string error;
    auto recorder = InputRecorder::open(recording, {.seed = 77, .platform = PlatformKind::Editor}, error);
    ASSERT_TRUE(recorder) << error;
    Input input;
    recorder->record(1.0 / 60, input, [](Input& in) { in.pressKey(Key::Space); });
    // There is no engine here to step the input, so the test opens the second frame itself.
    input.beginFrame();
    recorder->record(2.0 / 60, input, [](Input& in) { in.touchDown(2, {10.5f, 20.25f}); });

    // Read while the recorder is still open, so it finds only what has already left the recorder's
    // buffers. No quit line is there yet.
    const InputScript unfinished = parseInputScript(readFile(recording), recording.string());
    EXPECT_EQ(unfinished.settings, (InputScriptSettings{.seed = 77, .platform = PlatformKind::Editor}));
    ASSERT_EQ(unfinished.commands.size(), 2u);
    EXPECT_EQ(unfinished.commands[0].kind, InputCommand::Kind::KeyDown);
    EXPECT_EQ(unfinished.commands[1].kind, InputCommand::Kind::TouchDown);
    EXPECT_EQ(unfinished.commands[1].time, 2.0 / 60);

    recorder->finish();
    const InputScript finished = parseInputScript(readFile(recording), recording.string());
    ASSERT_EQ(finished.commands.size(), 3u);
    EXPECT_EQ(finished.commands[2], (InputCommand{.time = 2.0 / 60, .kind = InputCommand::Kind::Quit, .line = 6}));
}

TEST_F(InputRecorderTest, ARunWithoutFramesEndsWithoutAQuitLine) {
    const std::filesystem::path recording = dir.path() / "recording.txt";
    std::string error;
    InputRecorder::open(recording, {}, error)->finish();
    // With no frame there is no last time to quit at, so finish adds no command.
    EXPECT_TRUE(parseInputScript(readFile(recording), recording.string()).commands.empty());
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsRefusedAtOnce) {
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // The first two files cannot be opened for writing at all. /dev/full opens and fails when
    // bytes are written out, so open has to write something and flush it to refuse that one.
    for (const Case& c : {Case{dir.path() / "missing" / "recording.txt", "No such file or directory"}, Case{dir.path(), "Is a directory"},
                          Case{"/dev/full", "No space left on device"}}) {
        std::string error;
        EXPECT_FALSE(InputRecorder::open(c.file, {.seed = 1}, error));
        EXPECT_EQ(error, "cannot write the recording " + c.file.string() + ": " + c.reason);
    }
}

}  // namespace
