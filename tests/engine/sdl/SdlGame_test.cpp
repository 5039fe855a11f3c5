/*
 * Plays small scenes in a real SDL window through runWindowed and judges each run by its outcome,
 * its screenshot, the files it writes or what its components noted. The fixture opens a window or
 * skips the test, then fills options that a test adjusts before the run. The helper components are
 * registered by name so that scene files can ask for them; they push SDL events into the queue or
 * note frames in static lists. Those lists outlive a run, so a test must clear them before it
 * starts.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/InputScript.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlGame.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/InputStateLog.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace sdl_test;
using testing_support::inputLines;
using testing_support::PushedEventsOnly;

namespace {

// Loads another scene on its second frame.
class SdlGameSceneSwitch : public Component {
public:
    std::string scene;
    void update() override {
        // The counter goes up before the comparison, so the first update only counts and the
        // second loads. Equality, not >=, keeps later updates from loading again.
        if (++frames_ == 2) engine().loadScene(scene);
    }
    static void describe(Fields<SdlGameSceneSwitch>& f) { f("scene", &SdlGameSceneSwitch::scene); }

private:
    int frames_ = 0;
};

// Sends the window a key, the mouse, a finger and a game pad on set frames,
// as a person at the window would; the devices read them in the frame after.
class SdlEventFeeder : public Component {
public:
    void update() override {
        SDL_Event e{};
        // Only updates 2 to 8 push something; the first one and those from 9 on return through
        // default, before the push. A run needs at least nine frames for the last event to be
        // read.
        switch (++frames_) {
            case 2:
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_SPACE;
                break;
            case 3:
                e.type = SDL_KEYUP;
                e.key.keysym.sym = SDLK_SPACE;
                break;
            case 4:
                // No release follows, here or for the pad's start button, so both count as held
                // for the rest of the run.
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = 200;
                e.button.y = 100;
                break;
            case 5:
                e.type = SDL_CONTROLLERBUTTONDOWN;
                e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
                e.cbutton.state = SDL_PRESSED;
                break;
            case 6:
                e.type = SDL_FINGERDOWN;
                // The finger that lifts on update 7 carries the same id, which is what ties the
                // two events to one touch.
                e.tfinger.fingerId = 11;
                // SDL gives finger positions as fractions of the window, not as pixels like the
                // mouse position above.
                e.tfinger.x = 0.3f;
                e.tfinger.y = 0.7f;
                break;
            case 7:
                e.type = SDL_FINGERUP;
                e.tfinger.fingerId = 11;
                e.tfinger.x = 0.31f;
                e.tfinger.y = 0.69f;
                break;
            case 8:
                e.type = SDL_CONTROLLERAXISMOTION;
                e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
                // SDL axes run from -32768 to 32767, so this is the stick pushed a little over a
                // third of the way to the left.
                e.caxis.value = -12345;
                break;
            default: return;
        }
        // SDL copies the event into its queue, so the local may go out of scope right after.
        SDL_PushEvent(&e);
    }
    static void describe(Fields<SdlEventFeeder>&) {}

private:
    int frames_ = 0;
};

// One frame as the game saw it.
struct SeenFrame {
    std::int64_t frame;
    // Only the difference between two of these means anything, as the counter behind it starts at
    // an arbitrary point. SdlFrameWatcher leaves it at 0.
    double startedAt;  // wall-clock seconds
    float dt;          // the frame's unscaled duration
    bool focusLost;
    bool focusGained;
};

// Minimises the window on its second frame, as a person would, and has it
// restored a while later from elsewhere (a window manager); quits on the sixth.
class SdlWindowAway : public Component {
public:
    // Shared by the restoring thread's sleep and the test's lower bound on the gap, so that the
    // two change together.
    static constexpr int awayMs = 300;
    // Also serves as the frame counter: update acts when the size reaches 2 and 6, so entries left
    // from an earlier run would shift or suppress both steps.
    static inline std::vector<SeenFrame> seen;
    // Started in update and joined by the test once the run is over. Destroying or overwriting a
    // std::thread that is still joinable ends the whole process.
    static inline std::thread restorer;

    void update() override {
        const Input& in = engine().input();
        // Both counts are integers; they are cast before dividing, or the fraction of a second
        // would be lost.
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
        seen.push_back({engine().time().frameCount(), now, engine().time().unscaledDeltaTime(), in.focusLost(), in.focusGained()});
        if (seen.size() == 2) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&e);
            // The restoring event must come from another thread, since no update runs while the
            // window is away. The lambda captures nothing, so it doesn't depend on this component
            // still existing.
            restorer = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(awayMs));
                SDL_Event back{};
                back.type = SDL_WINDOWEVENT;
                back.window.event = SDL_WINDOWEVENT_RESTORED;
                SDL_PushEvent(&back);
            });
        }
        // The test using this sets no frame count, so this is what ends the run.
        if (seen.size() == 6) engine().quit();
    }
    static void describe(Fields<SdlWindowAway>&) {}
};

// Writes down every frame the game runs.
class SdlFrameWatcher : public Component {
public:
    static inline std::vector<SeenFrame> seen;

    void update() override {
        const Input& in = engine().input();
        seen.push_back({engine().time().frameCount(), 0, engine().time().unscaledDeltaTime(), in.focusLost(), in.focusGained()});
    }
    static void describe(Fields<SdlFrameWatcher>&) {}
};

void installTestSystems(Engine& e) {
    // Runs as a callback of runWindowed. The window is looked up at the time of the call, not kept
    // from earlier, so one must be open by then.
    e.addSystem<VisibilitySystem>(e);
    e.addSystem<SdlRenderSystem>(e, SdlWindow::current());
}

class SdlGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // GTEST_SKIP returns from SetUp at once and the test body is not run, so a machine without
        // a display reports a skip, not a failure.
        if (!openTestWindow(error)) GTEST_SKIP() << "no display to open a window on: " << error;
        registerRenderComponents();
        Registry::global().add<SdlGameSceneSwitch>("SdlGameSceneSwitch");
        options.contentDir = testing_support::TestEngine::defaultContentDir();
        options.dataDir = folder.path() / "data";
        options.screenshot = folder.path() / "shot.png";
        // A default that tests replace where they need longer or shorter runs. The screenshot
        // shows the last of these frames.
        options.frames = 5;
    }

    // The saved screenshot, in game pixels.
    Frame screenshot() const {
        // If the picture can't be loaded, this is returned as it stands along with a recorded
        // failure; most callers then stop at their ASSERT on the width.
        Frame f;
        SDL_Surface* loaded = IMG_Load(options.screenshot.string().c_str());
        if (!loaded) {
            ADD_FAILURE() << "no screenshot: " << IMG_GetError();
            return f;
        }
        // Whatever format the PNG loads in, one 32-bit word per pixel is needed for the row copy
        // below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(loaded);
        f.width = rgba->w;
        f.height = rgba->h;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are found by pitch, which counts bytes and may include padding, hence the byte
            // pointer. Copying just w words drops the padding, so pixels ends up with exactly
            // width * height entries.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
            f.pixels.insert(f.pixels.end(), row, row + rgba->w);
        }
        SDL_FreeSurface(rgba);
        return f;
    }

    // Pixels much lighter than the error screen's dark background: its text.
    static int lightPixels(const Frame& f, Rect area) {
        int n = 0;
        // Samples one point per pixel, the right and bottom edges excluded: an area of 600 by 40
        // gives 24000 samples.
        for (float y = area.y; y < area.y + area.h; y += 1) {
            for (float x = area.x; x < area.x + area.w; x += 1) {
                const Rgb c = f.at(x, y);
                // The sum runs to 765, so 450 means an average above 150 a channel. The dark
                // background {23, 31, 41} sums to 95 and the red bar {217, 56, 51} to 324, so
                // neither counts as text.
                n += c.r + c.g + c.b > 450 ? 1 : 0;
            }
        }
        return n;
    }

    testing_support::TempFolder folder;
    WindowedOptions options;
};

TEST_F(SdlGame, PlaysTheSceneForTheGivenFramesAndSavesTheLastOne) {
    options.scene = "SpriteSquare";
    EXPECT_EQ(runWindowed(options, installTestSystems).end, RunEnd::Normal);
    const Frame f = screenshot();
    // Fatal on purpose: the points below are only meaningful in a picture of this size.
    ASSERT_EQ(f.width, 1280);
    EXPECT_TRUE(looksLike(f.at(640, 360), red));
    EXPECT_TRUE(looksLike(f.at(100, 100), blue));
}

TEST_F(SdlGame, WritesEachFramesWallTimeALine) {
    options.scene = "SpriteSquare";
    options.frameTimesFile = folder.path() / "frames.txt";
    EXPECT_EQ(runWindowed(options, installTestSystems).end, RunEnd::Normal);
    std::ifstream in(options.frameTimesFile);
    long long lines = 0;
    // std::stod throws on a line that isn't a number, which fails the test as well.
    for (std::string line; std::getline(in, line); ++lines) EXPECT_GT(std::stod(line), 0) << line;
    EXPECT_EQ(lines, *options.frames);
}

// A phone held upright: one frame tells the game (as a focus loss, so a
// mission pauses), then no frame runs while the window asks to be turned.
TEST_F(SdlGame, AnUprightWindowPausesTheGameBehindTheTurnScreen) {
    Registry::global().add<SdlFrameWatcher>("SdlFrameWatcher");
    // A path to a file written here, where other tests give the bare name of a scene in the
    // content folder.
    options.scene = (folder.path() / "Watch.json").string();
    std::ofstream(options.scene) << R"({"format": "snowfront-scene", "version": 1, "objects": [
        {"name": "Watch", "components": [{"type": "SdlFrameWatcher"}]}]})";
    options.screen = {540, 1200};
    options.platform = PlatformKind::Android;
    // Twelve frames are asked for but the watcher must see two: the others pass without an update,
    // and the run still has to end normally.
    options.frames = 12;
    SdlFrameWatcher::seen.clear();
    {
        PushedEventsOnly pushedOnly;
        ASSERT_EQ(runWindowed(options, installTestSystems).end, RunEnd::Normal);
    }

    const std::vector<SeenFrame>& seen = SdlFrameWatcher::seen;
    ASSERT_EQ(seen.size(), 2u) << "the first frame, and the one that tells the game";
    EXPECT_FALSE(seen[0].focusLost);
    EXPECT_TRUE(seen[1].focusLost);
    Frame f = screenshot();
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 1200);
    // screenshot() fills in only the size and the pixels, so the game's extent for this upright
    // screen is set here, before the text area is worked out from it.
    f.game = Screen::fit({540, 1200});
    EXPECT_TRUE(looksLike(f.at(10, 10), {23, 31, 41})) << "the turn screen's background";
    // A strip across the full width, from 50% to 70% of the height.
    EXPECT_GT(lightPixels(f, {0, f.game.y * 0.5f, f.game.x, f.game.y * 0.2f}), 2000) << "its words";
}

struct BrokenCase {
    const char* what;
    const char* scene;
    const char* mentioned;  // a part of the message
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BrokenCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class SdlGameBroken : public SdlGame, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SdlGameBroken, ABrokenContentFileIsShownInsteadOfTheGame) {
    const BrokenCase& c = GetParam();
    options.scene = c.scene;
    // SdlGameSceneSwitch acts on its second update, so a run shorter than two frames could never
    // reach a scene loaded later.
    options.frames = 4;
    // Must exist before the run starts, to catch the errors logged while loading.
    LogCapture log;
    EXPECT_EQ(runWindowed(options, installTestSystems).end, RunEnd::Refused) << c.what;
    EXPECT_GE(errorsMentioning(log, c.mentioned), 1) << c.what;
    const Frame f = screenshot();
    ASSERT_EQ(f.width, 1280);
    EXPECT_TRUE(looksLike(f.at(640, 3), {217, 56, 51})) << "the error screen's red bar";
    EXPECT_GT(lightPixels(f, {56, 130, 600, 40}), 100) << "the message's first line";
    // The same point where the SpriteSquare test finds its red square.
    EXPECT_FALSE(looksLike(f.at(640, 360), red)) << "no game behind it";
}

// The same broken scene is reached both directly and through another scene, and must be named in
// the log either way. The last case has no file to name, so the scene's own name is looked for.
INSTANTIATE_TEST_SUITE_P(Cases, SdlGameBroken,
                         ::testing::Values(BrokenCase{"the first scene", "BrokenSprite", "BrokenSprite.json"},
                                           BrokenCase{"a scene loaded later", "SwitchToBroken", "BrokenSprite.json"},
                                           BrokenCase{"no such scene", "NoSuchScene", "NoSuchScene"}));

TEST_F(SdlGame, ABrokenProjectFileIsShownToo) {
    const auto content = folder.path() / "content";
    // An ofstream doesn't create folders, so this has to come first.
    std::filesystem::create_directories(content);
    // firstScene is a number where a scene's name belongs. This test leaves options.scene alone.
    std::ofstream(content / "project.json") << R"({"format": "snowfront-project", "version": 1, "firstScene": 7})";
    options.contentDir = content;
    EXPECT_EQ(runWindowed(options, installTestSystems).end, RunEnd::Refused);
    EXPECT_GT(lightPixels(screenshot(), {56, 130, 600, 40}), 100);
}

TEST_F(SdlGame, ARecordingOfTheWindowReplaysHeadlessToTheSameInput) {
    testing_support::registerInputStateLog();
    Registry::global().add<SdlEventFeeder>("SdlEventFeeder");
    const std::filesystem::path logOnly = testing_support::writeInputStateLogScene(folder.path());
    options.scene = (folder.path() / "Fed.json").string();
    std::ofstream(options.scene) << R"({"format": "snowfront-scene", "version": 1, "objects": [
        {"name": "Log", "components": [{"type": "InputStateLog"}]},
        {"name": "Feeder", "components": [{"type": "SdlEventFeeder"}]}]})";
    options.record = folder.path() / "recording.txt";
    // The feeder's last event goes out on frame 8 and is read in frame 9, so ten frames cover them
    // all.
    options.frames = 10;
    std::vector<std::string> recorded;
    {
        LogCapture log;
        ASSERT_EQ(runWindowed(options, installTestSystems).end, RunEnd::Normal);
        recorded = inputLines(log.lines());
    }
    // One logged line per frame. Without this check two empty lists would compare as equal below.
    ASSERT_EQ(recorded.size(), 10u);

    // The replay's scene has no feeder: the input comes from the recording alone.
    RunnerOptions o;
    o.contentDir = options.contentDir;
    o.scene = logOnly.string();
    // A folder of its own, so the replay doesn't start from data the windowed run left behind.
    o.dataDir = folder.path() / "replay-data";
    o.inputFile = options.record;
    o.traceFile = folder.path() / "trace.jsonl";
    ASSERT_EQ(HeadlessRunner().run(o).end, RunEnd::Normal);
    std::vector<std::string> replayed;
    std::ifstream trace(o.traceFile);
    for (std::string text; std::getline(trace, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        // rfind with position 0 is a "starts with" test. The type is checked first because only
        // log lines are relied on to have a text.
        if (line["type"] == "log" && line["text"].get<std::string>().rfind("input ", 0) == 0) replayed.push_back(line["text"]);
    }
    EXPECT_EQ(replayed, recorded);
    // Equal logs alone would also result if no device event had arrived in either run, so the
    // recording itself is searched for one kind of command from each device.
    const std::vector<InputCommand> commands = loadInputScript(options.record).commands;
    for (InputCommand::Kind kind : {InputCommand::Kind::KeyDown, InputCommand::Kind::PointerDown, InputCommand::Kind::TouchUp,
                                    InputCommand::Kind::PadButtonDown, InputCommand::Kind::PadAxisValue}) {
        EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [&](const InputCommand& c) { return c.kind == kind; }))
            << "the window's events reach the recording";
    }
}

TEST_F(SdlGame, WhileMinimisedNoFrameRunsAndTheClockDoesNotJumpOnReturn) {
    Registry::global().add<SdlWindowAway>("SdlWindowAway");
    options.scene = (folder.path() / "Away.json").string();
    std::ofstream(options.scene) << R"({"format": "snowfront-scene", "version": 1, "objects": [
        {"name": "Away", "components": [{"type": "SdlWindowAway"}]}]})";
    // With no count set, only the component's quit ends the run.
    options.frames.reset();  // measured frames, as a person plays
    options.screenshot.clear();
    SdlWindowAway::seen.clear();
    RunOutcome outcome;
    {
        PushedEventsOnly pushedOnly;
        outcome = runWindowed(options, installTestSystems);
    }
    // Comes before the first ASSERT, which would return from the test and leave the thread
    // unjoined. It is not joinable if the run ended before the second frame.
    if (SdlWindowAway::restorer.joinable()) SdlWindowAway::restorer.join();
    ASSERT_EQ(outcome.end, RunEnd::Normal) << outcome.problem;

    const std::vector<SeenFrame>& seen = SdlWindowAway::seen;
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[2].focusLost) << "the frame after the minimising takes it, and runs";
    EXPECT_TRUE(seen[3].focusGained) << "the next frame runs once the window is back";
    EXPECT_EQ(seen[3].frame, seen[2].frame + 1);
    // Half of 300 ms, so 0.15 s. The sleep begins in the frame before seen[2], so part of it has
    // already passed when this gap starts.
    EXPECT_GE(seen[3].startedAt - seen[2].startedAt, 0.5 * SdlWindowAway::awayMs / 1000.0) << "no frame ran meanwhile";
    // The bound lies below the 0.1 s limit as well, so a jump cut down to that limit still fails.
    EXPECT_LT(seen[3].dt, 0.05f) << "the time away is not played through (a frame is at most 0.1 s)";
}

// A plain TEST without the fixture: it opens no window itself, so it also runs where the others
// are skipped.
TEST(SdlGameRecording, AnUnwritableRecordingIsRefusedBeforeTheWindowOpens) {
    testing_support::TempFolder folder;
    WindowedOptions options;
    options.contentDir = testing_support::TestEngine::defaultContentDir();
    // The folder "missing" is never created, so opening the file fails with the system error
    // quoted below.
    options.record = folder.path() / "missing" / "recording.txt";
    options.screenshot = folder.path() / "shot.png";
    options.frames = 1;
    const RunOutcome outcome = runWindowed(options, installTestSystems);
    EXPECT_EQ(outcome.end, RunEnd::Refused);
    EXPECT_EQ(outcome.problem, "cannot write the recording " + options.record.string() + ": No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(options.screenshot)) << "the game did not run";
}

}  // namespace
