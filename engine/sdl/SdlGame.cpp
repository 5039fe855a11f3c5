#include "engine/sdl/SdlGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/TextWrap.h"
#include "engine/runner/InputDriver.h"
#include "engine/runner/InputRecorder.h"
#include "engine/sdl/DevicePlatform.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TurnScreen.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

constexpr double longestFrame = 0.1;       // a stall (a breakpoint, a dragged window) must not fling the game ahead
constexpr double fixedFrame = 1.0 / 60.0;  // the headless runner's default frame, so recordings replay frame for frame
constexpr double pacedFrame = 1.0 / 60.0;  // without vsync the loop waits this long per frame
constexpr int asleepWaitMs = 1000;         // each wait for events while nothing of the game can be seen

// How the game clock steps from one frame to the next.
enum class FrameSteps {
    Measured,       // the frame's measured duration, at most longestFrame
    Fixed,          // fixedFrame, as fast as the machine goes (--frames)
    FixedRealTime,  // fixedFrame at 60 frames a second, so that a person can play (--record)
};

class FrameClock {
public:
    explicit FrameClock(FrameSteps steps) : steps_(steps), last_(SDL_GetPerformanceCounter()) {}

    // The duration of the frame about to run.
    double next() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        return steps_ == FrameSteps::Measured ? std::min(measured, longestFrame) : fixedFrame;
    }

    // The time away (asleep, say) is not part of the next frame.
    void restart() { last_ = SDL_GetPerformanceCounter(); }

    // Waits out the rest of the frame when presenting does not wait for the display. Fixed
    // steps in real time wait on any display: a faster one would run the game ahead.
    void pace(const SdlWindow& window) const {
        if (steps_ == FrameSteps::Fixed || (steps_ == FrameSteps::Measured && window.hasVsync())) return;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < pacedFrame) SDL_Delay(static_cast<Uint32>((pacedFrame - spent) * 1000));
    }

private:
    FrameSteps steps_;
    Uint64 last_;
};

std::filesystem::path preferenceFolder() {
    char* path = SDL_GetPrefPath("Snowfront", "Snowfront");
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

void paintContentError(SdlPainter& painter, Vec2 screen, const std::string& message) {
    constexpr float margin = 56;
    constexpr float fontSize = 22;
    constexpr float lineHeight = 32;
    const float width = screen.x - 2 * margin;
    painter.fillRect({0, 0, screen.x, screen.y}, {0.10f, 0.06f, 0.07f, 1});
    painter.fillRect({0, 0, screen.x, 8}, {0.85f, 0.22f, 0.20f, 1});
    painter.drawText("The game content could not be loaded", {margin, 48, width, 48}, 34, {1, 0.82f, 0.78f, 1}, TextAlign::Left,
                     FontWeight::Bold);
    const auto lines = wrapText(message, width, [&](std::string_view piece) { return painter.measureText(piece, fontSize).x; });
    float y = 130;
    for (const std::string& line : lines) {
        if (y + lineHeight > screen.y - 60) break;  // the rest would run into the footer
        painter.drawText(line, {margin, y, width, lineHeight}, fontSize, {0.96f, 0.94f, 0.92f, 1}, TextAlign::Left);
        y += lineHeight;
    }
    painter.drawText("Fix the file and start the game again. Close the window to quit.", {margin, screen.y - 60, width, 30}, 18,
                     {0.70f, 0.66f, 0.64f, 1}, TextAlign::Left);
}

struct Run {
    const WindowedOptions& options;
    SdlWindow& window;
    SdlInput& devices;
    FrameClock clock;
    InputRecorder* recorder;  // null when not recording
    InputDriver* autopilot;   // null when a person plays
    long long frame = 0;

    bool framesLeft() const { return !options.frames || frame < *options.frames; }

    // While the window is minimised or hidden or the app is in the background,
    // no frame runs: the loop waits for the events that bring it back.
    void sleepWhileAway() {
        if (!devices.asleep()) return;
        while (devices.asleep() && !devices.quitRequested()) devices.waitWhileAsleep(asleepWaitMs);
        clock.restart();
    }

    bool upright() const { return window.gameSize().y > window.gameSize().x; }

    // One frame of play; `more` adds to what the devices wrote, as one of them.
    void runFrame(Engine& engine, const std::function<void(Input&)>& more = {}) {
        engine.frame(clock.next(), [&](Input& input) {
            // The autopilot plays as a device would, so a recording keeps its moves.
            const auto poll = [&](Input& in) {
                devices.poll(in);
                if (more) more(in);
                if (autopilot) autopilot->drive(engine, in);
            };
            if (recorder) {
                recorder->record(engine.time().unscaledTime(), input, poll);
            } else {
                poll(input);
            }
            if (devices.quitRequested()) engine.quit();
        });
        ++frame;
    }

    // A screen held upright: the game hears of it as a focus loss (so a running
    // mission pauses behind its panel) and then waits, hidden by a screen that
    // asks to turn it, until it is sideways again. What the devices did
    // meanwhile is not the game's; on return it gets everything let go.
    void waitWhileUpright(Engine& engine) {
        if (!upright() || !framesLeft()) return;
        runFrame(engine, [](Input& in) { in.loseFocus(); });
        SdlPainter painter(window, options.contentDir);
        Input aside;
        Screen screen;
        while (upright() && framesLeft() && !devices.quitRequested()) {
            aside.beginFrame();
            devices.poll(aside);
            window.fitScreen(screen);
            window.clear({0, 0, 0, 1});
            paintTurnScreen(painter, window.gameSize(), engine.app().isPhone());
            window.present();
            ++frame;
            clock.next();
            clock.pace(window);
            sleepWhileAway();
        }
        clock.restart();
        if (!framesLeft() || devices.quitRequested()) return;
        const bool focused = aside.hasFocus();
        runFrame(engine, [focused](Input& in) {
            in.letGo();
            if (focused) in.gainFocus();
        });
    }

    // Plays until the end; returns the content error that stopped it, if any.
    std::optional<std::string> play(Engine& engine) {
        while (framesLeft() && !devices.quitRequested()) {
            runFrame(engine);
            if (engine.contentError()) return engine.contentError();
            if (engine.quitRequested()) break;
            clock.pace(window);
            // After the frame that took the focus loss, so that the game has paused.
            sleepWhileAway();
            waitWhileUpright(engine);
        }
        return std::nullopt;
    }

    void showError(const std::string& message) {
        SdlPainter painter(window, options.contentDir);
        Input input;
        Screen screen;
        while (framesLeft() && !devices.quitRequested()) {
            input.beginFrame();
            devices.poll(input);
            if (input.keyDown(Key::Escape)) break;
            window.fitScreen(screen);
            window.clear({0, 0, 0, 1});
            paintContentError(painter, window.gameSize(), message);
            window.present();
            ++frame;
            clock.next();
            clock.pace(window);
            sleepWhileAway();
        }
    }
};

}  // namespace

int runWindowed(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems) {
    std::string error;
    EngineConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir.empty() ? preferenceFolder() : options.dataDir;
    config.platform = options.editor ? PlatformKind::Editor : options.platform.value_or(devicePlatform());
    config.seed = options.seed ? *options.seed : options.frames ? 1 : SDL_GetPerformanceCounter();
    // Before the window opens, so that a path that cannot be written refuses the run at once.
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        // The input's positions are on the game screen of the window's shape.
        const InputScriptSettings settings{
            .seed = config.seed, .platform = config.platform, .screen = Screen::fit(options.screen), .scene = options.scene};
        recorder = InputRecorder::open(options.record, settings, error);
        if (!recorder) {
            std::fprintf(stderr, "snowfront: %s\n", error.c_str());
            return 2;
        }
    }

    std::unique_ptr<InputDriver> autopilot;
    if (options.autoplay) {
        autopilot = InputDriver::makeAutopilot();
        if (!autopilot) {
            std::fprintf(stderr, "snowfront: --autoplay: this build has no autopilot\n");
            return 2;
        }
    }

    SdlWindow::Options windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.width = static_cast<int>(options.screen.x);
    windowOptions.height = static_cast<int>(options.screen.y);
    std::unique_ptr<SdlWindow> window = SdlWindow::open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "snowfront: %s\n", error.c_str());
        return 1;
    }
    window->keepFrames(!options.screenshot.empty());
    SdlInput devices(*window);

    const FrameSteps steps = options.frames ? FrameSteps::Fixed : recorder ? FrameSteps::FixedRealTime : FrameSteps::Measured;
    Run run{options, *window, devices, FrameClock(steps), recorder.get(), autopilot.get()};
    std::optional<std::string> problem;
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(config);
        installSystems(*engine);
        engine->loadSceneNow(options.scene.empty() ? engine->content().project().firstScene : options.scene);
    } catch (const ContentError& e) {
        problem = e.what();
        Log::error(e.what());
    }
    if (!problem) problem = run.play(*engine);
    if (recorder) recorder->finish();
    if (problem) run.showError(*problem);

    int status = problem ? 2 : 0;
    if (!options.screenshot.empty() && !window->saveScreenshot(options.screenshot)) status = std::max(status, 1);
    return status;
}

}  // namespace engine
