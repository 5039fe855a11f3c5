/*
 * Runs a game from a script of timed commands and records it in a trace. run refuses bad options,
 * script, outputs or content first, then builds the engine, attaches the trace to its log, audio
 * and scene events, loads the start scene and hands over to playFrames. There each frame takes the
 * commands that have come due: input goes in at the frame's start, dumps and quits wait for its
 * end. run then writes the closing record and closes the trace.
 */
#include "engine/runner/HeadlessRunner.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioEvents.h"
#include "engine/content/Content.h"
#include "engine/core/Component.h"
#include "engine/runner/FrameTimes.h"
#include "engine/runner/InputDriver.h"
#include "engine/runner/InputScript.h"
#include "engine/runner/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Without an end given, a run lasts this long rather than forever.
constexpr double defaultRunSeconds = 10.0;
// Times summed frame by frame pick up rounding errors: a command for 0.5 s still runs on the frame
// whose clock reads a hair below 0.5.
constexpr double timeTolerance = 1e-9;

void applyInput(Input& input, const InputCommand& c) {
    using K = InputCommand::Kind;
    switch (c.kind) {
        case K::KeyDown:
            input.usedDevice(InputDevice::KeyboardMouse);
            input.pressKey(c.key);
            break;
        case K::KeyUp: input.releaseKey(c.key); break;
        case K::Axis: input.setAxis(c.axis, c.value); break;
        case K::PointerMove: input.movePointer({c.x, c.y}); break;
        case K::PointerDown: input.pressPointer(c.button); break;
        case K::PointerUp: input.releasePointer(c.button); break;
        case K::TouchDown: input.touchDown(c.touchId, {c.x, c.y}); break;
        case K::TouchMove: input.touchMove(c.touchId, {c.x, c.y}); break;
        case K::TouchUp: input.touchUp(c.touchId, {c.x, c.y}); break;
        case K::FocusLost: input.loseFocus(); break;
        case K::FocusGained: input.gainFocus(); break;
        case K::PadAxisValue: input.pad().setAxis(c.padAxis, c.value); break;
        case K::PadButtonDown: input.pad().pressButton(c.padButton); break;
        case K::PadButtonUp: input.pad().releaseButton(c.padButton); break;
        // playFrames handles these kinds itself and does not pass them here.
        case K::Click:
        case K::Dump:
        case K::Quit: break;
    }
}

// A tap on the object: the pointer enters, presses, lifts and leaves, as a
// finger on the screen would.
void clickObject(Engine& engine, const InputCommand& c) {
    GameObject* target = engine.find(c.path);
    if (!target) {
        // A click without a target only warns and the run goes on; run's log listener puts the
        // warning in the trace.
        Log::warning("click: there is no object at '" + c.path + "'");
        return;
    }
    if (!target->activeInHierarchy()) {
        Log::warning("click: the object at '" + c.path + "' is not active");
        return;
    }
    // Any of the four events may destroy the object, so send looks it up again each time.
    Handle<GameObject> handle(target);
    // The event carries the pointer's current position, not the object's; the click does not move
    // the pointer.
    PointerEvent event{0, engine.input().pointerPosition()};
    auto send = [&](void (Component::*hook)(const PointerEvent&)) {
        GameObject* o = handle.get();
        if (!o) return;
        // Gathered anew for each event, so a component added during onPointerDown still gets
        // onPointerUp.
        std::vector<Handle<Component>> components;
        for (const auto& comp : o->components()) components.emplace_back(comp.get());
        for (const auto& h : components) {
            if (Component* comp = h.get(); comp && comp->isActiveAndEnabled()) (comp->*hook)(event);
        }
    };
    send(&Component::onPointerEnter);
    send(&Component::onPointerDown);
    send(&Component::onPointerUp);
    send(&Component::onPointerExit);
}

}  // namespace

// dumps_ reads the member, as the parameter has been moved from; this needs hooks_ declared before
// dumps_.
HeadlessRunner::HeadlessRunner(RunnerHooks hooks) : hooks_(std::move(hooks)), dumps_(hooks_.dumps) {}

std::optional<RunOutcome> HeadlessRunner::readScript(const RunnerOptions& options, InputScript& script) const {
    if (options.inputFile.empty()) return std::nullopt;
    try {
        script = loadInputScript(options.inputFile);
    } catch (const InputScriptError& e) {
        return RunOutcome::refused(e.what());
    }
    for (const InputCommand& c : script.commands) {
        // Checked up front because Dumps::write would throw on an unknown name in the middle of
        // the run.
        if (c.kind == InputCommand::Kind::Dump && !dumps_.has(c.what)) {
            return RunOutcome::refused(options.inputFile.string() + ":" + std::to_string(c.line) + ": nothing to dump under '" + c.what +
                                       "'");
        }
    }
    // playFrames stops at the first command not yet due, so it needs time order. The stable sort
    // keeps commands of equal time in file order.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const InputCommand& a, const InputCommand& b) { return a.time < b.time; });
    return std::nullopt;
}

std::optional<RunOutcome> HeadlessRunner::openOutputs(const RunnerOptions& options, Trace& trace, FrameTimes& frameTimes) {
    std::string error;
    if (!options.traceFile.empty() && !trace.open(options.traceFile, error)) return RunOutcome::refused(error);
    if (!options.frameTimesFile.empty() && !frameTimes.open(options.frameTimesFile, error)) return RunOutcome::refused(error);
    return std::nullopt;
}

RunOutcome HeadlessRunner::run(const RunnerOptions& options) const {
    std::unique_ptr<InputDriver> driver;
    // Settled before the outputs are opened, so a run refused here leaves no files behind.
    if (options.autoplay) {
        if (hooks_.autopilot) driver = hooks_.autopilot();
        if (!driver) return RunOutcome::refused("--autoplay: this build has no autopilot");
    }
    InputScript script;
    if (std::optional<RunOutcome> refused = readScript(options, script)) return *refused;
    const InputScriptSettings& scripted = script.settings;
    Trace trace;
    FrameTimes frameTimes;
    if (std::optional<RunOutcome> refused = openOutputs(options, trace, frameTimes)) return *refused;

    EngineConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir;
    // The command line over the script's settings over the defaults.
    config.platform = options.editor ? PlatformKind::Editor : options.platform.value_or(scripted.platform.value_or(PlatformKind::Android));
    config.seed = options.seed.value_or(scripted.seed.value_or(1));
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(config);
    } catch (const ContentError& e) {
        return RunOutcome::refused(e.what());
    }
    Engine& game = *engine;
    if (const std::optional<Vec2> screen = options.screen ? options.screen : scripted.screen) game.screen().setSize(Screen::fit(*screen));
    // Listening starts before the scene loads, so that what loading logs is traced as well.
    int logListener = Log::addListener([&](const LogLine& line) {
        trace.write(game, "log", {{"level", logLevelName(line.level)}, {"text", line.text}});
    });
    int audioListener = AudioEvents::addListener([&](const AudioEvent& e) {
        trace.write(game, "audio", {{"op", e.op}, {"clip", e.clip}, {"volume", e.volume}, {"pitch", e.pitch}});
    });
    // Both listeners refer to locals of this call, so they must go on every return, the refusals
    // below included. Declared after the trace and the engine, this object is destroyed before
    // them.
    struct RemoveListeners {
        int log;
        int audio;
        ~RemoveListeners() {
            Log::removeListener(log);
            AudioEvents::removeListener(audio);
        }
    } removeListeners{logListener, audioListener};
    // Set before loadStartScene so that the first scene can be reported too.
    game.onSceneLoaded = [&](const std::string& name) { trace.write(game, "scene", {{"name", name}}); };
    if (hooks_.engineSetup) hooks_.engineSetup(game);

    try {
        // The options' scene wins over the script's, and the project's first scene serves when
        // both are empty.
        const std::string& scene = !options.scene.empty() ? options.scene : scripted.scene;
        game.loadStartScene(scene.empty() ? game.content().project().firstScene : scene);
    } catch (const ContentError& e) {
        return RunOutcome::refused(e.what());
    }

    RunOutcome outcome = playFrames(game, options, script.commands, driver.get(), trace, frameTimes);
    nlohmann::json end = {{"scene", game.activeSceneName()}, {"timeScale", game.time().timeScale()}};
    // Written as null when the game offers no such dump, so the record has the key either way.
    end["player"] = dumps_.has("player") ? dumps_.write(game, "player", DumpRequest{}) : nlohmann::json(nullptr);
    trace.write(game, "end", std::move(end));
    std::string traceError;
    // An earlier refusal keeps its own reason; a trace error replaces only a normal end.
    if (!trace.close(traceError) && outcome.end == RunEnd::Normal) outcome = RunOutcome::failed(traceError);
    return outcome;
}

RunOutcome HeadlessRunner::playFrames(Engine& game, const RunnerOptions& options, const std::vector<InputCommand>& commands,
                                      InputDriver* driver, Trace& trace, FrameTimes& frameTimes) const {
    // A script that ends itself, a recording say, runs to its quit line.
    const bool scriptQuits =
        std::any_of(commands.begin(), commands.end(), [](const InputCommand& c) { return c.kind == InputCommand::Kind::Quit; });
    // With no seconds, frames or quit line, the default length applies. A frame count or quit line
    // alone sets no time limit, and with several given the first one reached ends the run.
    const bool bounded = options.seconds || options.frames || scriptQuits;
    const double endSeconds = options.seconds ? *options.seconds : defaultRunSeconds;
    std::size_t next = 0;
    bool quit = false;
    for (long long frame = 0; !quit; ++frame) {
        if (options.frames && frame >= *options.frames) break;
        // Unscaled time keeps a game paused by its time scale from running on forever. At 1/60 s a
        // frame, a sum just short of 1 s after 60 frames still ends a one-second run.
        if ((options.seconds || !bounded) && game.time().unscaledTime() + timeTolerance >= endSeconds) break;

        // Points into `commands`, which stays unchanged throughout the loop.
        std::vector<const InputCommand*> afterFrame;
        frameTimes.beginFrame();
        game.frame(options.dt, [&](Input& input) {
            const double now = game.time().unscaledTime();
            // Takes everything due, so commands closer together than a frame share one; `next`
            // only moves forward, so none runs twice.
            while (next < commands.size() && commands[next].time <= now + timeTolerance) {
                const InputCommand& c = commands[next++];
                if (c.kind == InputCommand::Kind::Click || c.kind == InputCommand::Kind::Dump || c.kind == InputCommand::Kind::Quit) {
                    afterFrame.push_back(&c);
                } else {
                    applyInput(input, c);
                }
            }
            // Clicks come in with the frame's input, like a tap.
            for (const InputCommand* c : afterFrame) {
                // Clicks follow all of the frame's other commands, so a pointer move listed after
                // a click still sets the position it carries.
                if (c->kind == InputCommand::Kind::Click) clickObject(game, *c);
            }
            // Goes last, so the driver acts on top of the script's input.
            if (driver) driver->drive(game, input);
        });
        // Stops the clock before the dumps, whose cost would otherwise count as frame time.
        frameTimes.endFrame();
        for (const InputCommand* c : afterFrame) {
            if (c->kind == InputCommand::Kind::Dump) {
                trace.write(game, "dump",
                            {{"what", c->what}, {"data", dumps_.write(game, c->what, DumpRequest{c->tagFilter, c->nameFilter})}});
            } else if (c->kind == InputCommand::Kind::Quit) {
                // Does not leave the loop, so dumps that came due on the same frame are still
                // written.
                quit = true;
            }
        }
        // Comes before the quit check and returns at once, so a content error outweighs a quit on
        // the same frame.
        if (game.contentError()) return RunOutcome::refused(*game.contentError());
        if (game.quitRequested()) quit = true;
        // A run whose trace is lost has nothing to show for itself.
        if (!trace.failure().empty()) break;
    }
    return {};
}
}  // namespace engine
