/*
 * Runs one game in a window as a small state machine: start() builds the recorder, window, devices
 * and engine in that order, and each step() then runs the current phase once. Play goes through
 * runFrame(), which gathers the input of devices, callers and autopilot into one engine frame. The
 * turn and error screens go through showOwnScreen(), which draws without stepping the engine. Both
 * paths advance frame_ and clock_, so a frame limit counts them alike. endPlay() leaves play for
 * the error screen or the end, and finish() makes the outcome.
 */
#include "engine/sdl/WindowedRun.h"

#include <SDL.h>

#include "engine/content/Content.h"
#include "engine/core/Screen.h"
#include "engine/render/TextWrap.h"
#include "engine/runner/InputDriver.h"
#include "engine/runner/InputRecorder.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/DevicePlatform.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TurnScreen.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

constexpr int asleepWaitMs = 1000;         // each wait for events while nothing of the game can be seen
constexpr int placementSettleFrames = 30;  // half a second unchanged before a new window size is stored

void paintContentError(SdlPainter& painter, Vec2 screen, const std::string& message) {
    constexpr float margin = 56;
    constexpr float fontSize = 22;
    constexpr float lineHeight = 32;
    const float width = screen.x - 2 * margin;
    painter.fillRect({0, 0, screen.x, screen.y}, {0.10f, 0.06f, 0.07f, 1});
    painter.fillRect({0, 0, screen.x, 8}, {0.85f, 0.22f, 0.20f, 1});
    painter.drawText("The game content could not be loaded", {margin, 48, width, 48}, 34, {1, 0.82f, 0.78f, 1}, TextAlign::Left,
                     FontWeight::Bold);
    // Measured with the painter and font size that draw the lines below, so the wrapped widths
    // hold on screen.
    const auto lines = wrapText(message, width, [&](std::string_view piece) { return painter.measureText(piece, fontSize).x; });
    // On a screen 720 high a line fits while y is at most 628, so up to 16 lines are drawn, from
    // 130 to 610.
    float y = 130;
    for (const std::string& line : lines) {
        if (y + lineHeight > screen.y - 60) break;  // the rest would run into the footer
        painter.drawText(line, {margin, y, width, lineHeight}, fontSize, {0.96f, 0.94f, 0.92f, 1}, TextAlign::Left);
        y += lineHeight;
    }
    painter.drawText("Fix the file and start the game again. Close the window to quit.", {margin, screen.y - 60, width, 30}, 18,
                     {0.70f, 0.66f, 0.64f, 1}, TextAlign::Left);
}

}  // namespace

WindowedRun::WindowedRun(const WindowedOptions& options, FrameSteps steps) : options_(options), clock_(steps) {}

// Defined here, where the types the header only declares are complete, as their unique_ptr members
// need.
WindowedRun::~WindowedRun() = default;

std::unique_ptr<WindowedRun> WindowedRun::start(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems,
                                                const InputDriver::Factory& autopilot, const Platform& platform, RunOutcome& refusal) {
    std::string error;
    EngineConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir;
    config.platform = options.editor ? PlatformKind::Editor : options.platform.value_or(devicePlatform());
    // A given seed wins. A run of counted frames falls back to 1, so repeated runs start alike,
    // and other runs take a varying one from the counter.
    config.seed = options.seed ? *options.seed : options.frames ? 1 : SDL_GetPerformanceCounter();
    config.canQuit = platform.canQuit;
    config.afterStoreSave = platform.afterStoreSave;

    // A frame limit outranks a recording: with both set the steps are Fixed.
    const FrameSteps steps = options.frames ? FrameSteps::Fixed : options.record.empty() ? FrameSteps::Measured : FrameSteps::FixedRealTime;
    std::unique_ptr<WindowedRun> run(new WindowedRun(options, steps));
    // Before the window opens, so that a path that cannot be written refuses the run at once.
    if (!options.record.empty()) {
        // The input's positions are on the game screen of the window's shape.
        const InputScriptSettings settings{.seed = config.seed,
                                           .platform = config.platform,
                                           .screen = Screen::fit(options.screen.value_or(WindowedOptions::defaultScreen)),
                                           .scene = options.scene};
        // The settings hold the seed and platform as resolved above, not as given, so a replay
        // starts from the values this run uses.
        run->recorder_ = InputRecorder::open(options.record, settings, error);
        if (!run->recorder_) {
            refusal = RunOutcome::refused(error);
            return nullptr;
        }
    }
    if (!options.frameTimesFile.empty() && !run->frameTimes_.open(options.frameTimesFile, error)) {
        refusal = RunOutcome::refused(error);
        return nullptr;
    }
    if (options.autoplay) {
        if (autopilot) run->autopilot_ = autopilot();
        // Null both when no factory was passed and when the factory made nothing.
        if (!run->autopilot_) {
            refusal = RunOutcome::refused("--autoplay: this build has no autopilot");
            return nullptr;
        }
    }

    SdlWindow::Options windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    const Vec2 size = options.screen.value_or(WindowedOptions::defaultScreen);
    windowOptions.width = static_cast<int>(size.x);
    windowOptions.height = static_cast<int>(size.y);
    run->window_ = SdlWindow::open(windowOptions, error);
    if (!run->window_) {
        refusal = RunOutcome::failed(error);
        return nullptr;
    }
    run->window_->keepFrames(!options.screenshot.empty());
    run->devices_ = std::make_unique<SdlInput>(*run->window_);
    // The window and devices already exist, so after a content error there is something to draw on
    // and an Escape key to read. If the Engine constructor is what throws, engine_ stays null, and
    // the error phase has to do without it.
    try {
        run->engine_ = std::make_unique<Engine>(config);
        if (platform.ownWindow && !run->engine_->app().isPhone()) {
            run->engine_->app().window = run->window_.get();
            run->rememberPlacement_ = options.record.empty() && !options.frames;
        }
        // Done before the systems and the first scene are set up, so that neither runs ahead of
        // the restored size.
        if (run->rememberPlacement_) run->restorePlacement();
        installSystems(*run->engine_);
        run->engine_->loadStartScene(options.scene.empty() ? run->engine_->content().project().firstScene : options.scene);
    } catch (const ContentError& e) {
        Log::error(e.what());
        run->endPlay(e.what());
    }
    return run;
}

bool WindowedRun::step() {
    switch (phase_) {
        case Phase::Playing: playFrame(); break;
        case Phase::Upright: uprightFrame(); break;
        case Phase::ShowingError: errorFrame(); break;
        case Phase::Over: break;
    }
    // Read after the frame, so the call that ends the run already returns false, as do later ones.
    return phase_ != Phase::Over;
}

// A square window does not count as upright.
bool WindowedRun::upright() const { return window_->gameSize().y > window_->gameSize().x; }

bool WindowedRun::quitRequested() const { return devices_->quitRequested(); }

SdlPainter& WindowedRun::painter() {
    // Made on first use and then kept. Without an engine, after its constructor threw, it gets a
    // default DiskCache.
    if (!painter_) painter_ = std::make_unique<SdlPainter>(*window_, options_.contentDir, engine_ ? engine_->diskCache() : DiskCache());
    return *painter_;
}

void WindowedRun::runFrame(const std::function<void(Input&)>& more) {
    frameTimes_.beginFrame();
    engine_->frame(clock_.next(), [&](Input& input) {
        // The autopilot plays as a device would, so a recording keeps its moves.
        const auto poll = [&](Input& in) {
            // The order matters: `more` comes after the devices and the regained focus, so its
            // letGo() or loseFocus() overrides what they wrote in the same frame. The autopilot
            // comes last and adds to the result.
            devices_->poll(in);
            if (regainFocus_) in.gainFocus();
            regainFocus_ = false;
            if (more) more(in);
            if (autopilot_) autopilot_->drive(*engine_, in);
        };
        if (recorder_) {
            recorder_->record(engine_->time().unscaledTime(), input, poll);
        } else {
            poll(input);
        }
        if (devices_->quitRequested()) engine_->quit();
    });
    frameTimes_.endFrame();
    ++frame_;
}

void WindowedRun::playFrame() {
    // Checked before the frame: with a limit of 3, three calls run frames 0 to 2 and the fourth
    // ends play, while a limit of 0 runs none.
    if (!framesLeft() || quitRequested()) return endPlay(std::nullopt);
    runFrame();
    if (rememberPlacement_) followPlacement(false);
    // Asked before the quit, so a frame that both fails and quits still shows its message.
    if (engine_->contentError()) return endPlay(engine_->contentError());
    if (engine_->quitRequested()) return endPlay(std::nullopt);
    // A screen held upright: the game hears of it as a focus loss (so a running
    // mission pauses behind its panel) and then waits behind the turn screen.
    if (upright() && framesLeft()) {
        runFrame([](Input& in) { in.loseFocus(); });
        // A fresh Input, so nothing held during play carries over into what uprightFrame() reads.
        aside_ = Input();
        phase_ = Phase::Upright;
    }
}

void WindowedRun::uprightFrame() {
    if (upright() && framesLeft() && !quitRequested()) {
        aside_.beginFrame();
        // The game sees none of this, but the focus has to be followed for the return to play.
        devices_->poll(aside_);
        showOwnScreen([this](SdlPainter& p, Vec2 screen) { paintTurnScreen(p, screen, engine_->app().isPhone()); });
        return;
    }
    clock_.restart();
    if (!framesLeft() || quitRequested()) return endPlay(std::nullopt);
    // What the devices did meanwhile is not the game's: it gets everything let go.
    const bool focused = aside_.hasFocus();
    runFrame([focused](Input& in) {
        in.letGo();
        if (focused) in.gainFocus();
    });
    phase_ = Phase::Playing;
}

void WindowedRun::errorFrame() {
    if (!framesLeft() || quitRequested()) {
        // Set directly rather than through endPlay(), which would replace problem_, and finish()
        // still needs it to report the refusal.
        phase_ = Phase::Over;
        return;
    }
    aside_.beginFrame();
    devices_->poll(aside_);
    if (aside_.keyDown(Key::Escape)) {
        phase_ = Phase::Over;
        return;
    }
    // problem_ is set here, since endPlay() enters this phase only with a message.
    showOwnScreen([this](SdlPainter& p, Vec2 screen) { paintContentError(p, screen, *problem_); });
}

void WindowedRun::showOwnScreen(const std::function<void(SdlPainter&, Vec2)>& paint) {
    Screen screen;
    window_->fitScreen(screen);
    window_->clear({0, 0, 0, 1});
    paint(painter(), window_->gameSize());
    window_->present();
    ++frame_;
    // The step is dropped. Taking it moves the clock on, so the time shown here does not pile up
    // for the next game frame.
    clock_.next();
}

void WindowedRun::restorePlacement() {
    windowedSize_ = window_->windowSize();
    if (const std::optional<WindowPlacement> stored = WindowPlacement::stored(engine_->store())) {
        if (!options_.screen) {
            window_->resize(stored->size);
            // Taken from the stored value, since the window may go full screen next and then no
            // longer tells its windowed size.
            windowedSize_ = stored->size;
        }
        if (stored->fullscreen && !options_.fullscreen) window_->setFullscreen(true);
    }
    // The baseline is what the window has now, so a size given on the command line is not stored
    // unless the placement changes later.
    placement_ = {windowedSize_, window_->fullscreen()};
}

void WindowedRun::followPlacement(bool now) {
    const bool fullscreen = window_->fullscreen();
    // In full screen this keeps the last windowed size, which is then stored along with the flag.
    if (!fullscreen) windowedSize_ = window_->windowSize();
    const WindowPlacement current{windowedSize_, fullscreen};
    if (current == placement_) {
        placementChangedFor_ = 0;
        return;
    }
    if (!now && ++placementChangedFor_ < placementSettleFrames) return;
    current.save(engine_->store());
    placement_ = current;
    placementChangedFor_ = 0;
}

// Happens at most once a run, since neither phase it leads to returns to play. The recording
// therefore ends with the last game frame and holds nothing of the error screen.
void WindowedRun::endPlay(std::optional<std::string> problem) {
    if (rememberPlacement_ && engine_) followPlacement(true);
    if (recorder_) recorder_->finish();
    problem_ = std::move(problem);
    aside_ = Input();
    phase_ = problem_ ? Phase::ShowingError : Phase::Over;
}

void WindowedRun::pace() { clock_.pace(*window_); }

void WindowedRun::sleepWhileAway() {
    // Leaves early when awake, so the clock is restarted only after a real wait. A quit request
    // ends the wait too.
    if (!devices_->asleep()) return;
    while (devices_->asleep() && !devices_->quitRequested()) devices_->waitWhileAsleep(asleepWaitMs);
    clock_.restart();
}

void WindowedRun::loseFocusNow() {
    // Behind the turn screen the game has already lost the focus, and after a content error there
    // may be no engine to run.
    if (phase_ != Phase::Playing) return;
    runFrame([](Input& in) { in.loseFocus(); });
}

RunOutcome WindowedRun::finish() {
    // Saved first, so a run stopped by a content error still leaves its screenshot. The content
    // error then outranks a failed save.
    const bool saved = options_.screenshot.empty() || window_->saveScreenshot(options_.screenshot);
    if (problem_) return RunOutcome::refused(*problem_);
    if (!saved) return RunOutcome::failed("the screenshot " + options_.screenshot.string() + " could not be saved");
    return {};
}

}  // namespace engine
