#include "engine/runner/HeadlessRunner.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/audio/AudioEvents.h"
#include "engine/content/Content.h"
#include "engine/core/Component.h"
#include "engine/core/NumberText.h"
#include "engine/runner/FrameTimes.h"
#include "engine/runner/InputDriver.h"
#include "engine/runner/InputScript.h"
#include "engine/runner/ObjectDump.h"
#include "engine/runner/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Without an end given, a run lasts this long rather than forever.
constexpr double defaultRunSeconds = 10.0;
constexpr double timeTolerance = 1e-9;
// A shorter frame would barely move the clock: the run would take forever to
// reach its end, or never, once a frame no longer adds anything to the time.
constexpr double shortestFrame = 1e-4;
constexpr double longestFrame = 1;
constexpr const char* frameRange = "from 0.0001 to 1";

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
        Log::warning("click: there is no object at '" + c.path + "'");
        return;
    }
    if (!target->activeInHierarchy()) {
        Log::warning("click: the object at '" + c.path + "' is not active");
        return;
    }
    Handle<GameObject> handle(target);
    PointerEvent event{0, engine.input().pointerPosition()};
    auto send = [&](void (Component::*hook)(const PointerEvent&)) {
        GameObject* o = handle.get();
        if (!o) return;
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

bool parseNumber(std::string_view text, double& out) {
    const std::optional<double> number = parseDouble(text);
    if (number) out = *number;
    return number.has_value();
}

bool parseWhole(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::map<std::string, HeadlessRunner::DumpProvider>& HeadlessRunner::dumps() {
    static std::map<std::string, DumpProvider> providers{
        {"objects", [](Engine& e, const DumpRequest& r) { return dumpObjects(e, r.tag, r.name); }},
    };
    return providers;
}

HeadlessRunner::EngineSetup& HeadlessRunner::engineSetup() {
    static EngineSetup setup;
    return setup;
}

void HeadlessRunner::addDump(const std::string& what, DumpProvider provider) { dumps()[what] = std::move(provider); }
bool HeadlessRunner::hasDump(const std::string& what) { return dumps().count(what) > 0; }

nlohmann::json HeadlessRunner::dump(Engine& engine, const std::string& what, const DumpRequest& request) {
    const auto found = dumps().find(what);
    if (found == dumps().end()) throw GameError("nothing to dump under '" + what + "'");
    return found->second(engine, request);
}
void HeadlessRunner::setEngineSetup(EngineSetup setup) { engineSetup() = std::move(setup); }

int HeadlessRunner::run(const RunnerOptions& options) {
    std::unique_ptr<InputDriver> driver;
    if (options.autoplay) {
        driver = InputDriver::makeAutopilot();
        if (!driver) {
            std::fprintf(stderr, "snowfront: --autoplay: this build has no autopilot\n");
            return 2;
        }
    }
    std::vector<InputCommand> commands;
    InputScriptSettings scripted;
    if (!options.inputFile.empty()) {
        try {
            InputScript script = loadInputScript(options.inputFile);
            commands = std::move(script.commands);
            scripted = std::move(script.settings);
        } catch (const InputScriptError& e) {
            std::fprintf(stderr, "snowfront: %s\n", e.what());
            return 2;
        }
        for (const InputCommand& c : commands) {
            if (c.kind == InputCommand::Kind::Dump && !hasDump(c.what)) {
                std::fprintf(stderr, "snowfront: %s:%d: nothing to dump under '%s'\n", options.inputFile.string().c_str(), c.line,
                             c.what.c_str());
                return 2;
            }
        }
        std::stable_sort(commands.begin(), commands.end(), [](const InputCommand& a, const InputCommand& b) { return a.time < b.time; });
    }

    Trace trace;
    if (!options.traceFile.empty()) {
        std::string error;
        if (!trace.open(options.traceFile, error)) {
            std::fprintf(stderr, "snowfront: %s\n", error.c_str());
            return 2;
        }
    }

    FrameTimes frameTimes;
    if (!options.frameTimesFile.empty()) {
        std::string error;
        if (!frameTimes.open(options.frameTimesFile, error)) {
            std::fprintf(stderr, "snowfront: %s\n", error.c_str());
            return 2;
        }
    }

    EngineConfig config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir.empty() ? defaultDataFolder(options.preferenceFolder) : options.dataDir;
    // The command line over the script's settings over the defaults.
    config.platform = options.editor ? PlatformKind::Editor : options.platform.value_or(scripted.platform.value_or(PlatformKind::Android));
    config.seed = options.seed.value_or(scripted.seed.value_or(1));
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(config);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "snowfront: %s\n", e.what());
        return 2;
    }
    Engine& game = *engine;
    if (const std::optional<Vec2> screen = options.screen ? options.screen : scripted.screen) game.screen().setSize(Screen::fit(*screen));
    int logListener = Log::addListener([&](const LogLine& line) {
        trace.write(game, "log", {{"level", logLevelName(line.level)}, {"text", line.text}});
    });
    int audioListener = AudioEvents::addListener([&](const AudioEvent& e) {
        trace.write(game, "audio", {{"op", e.op}, {"clip", e.clip}, {"volume", e.volume}, {"pitch", e.pitch}});
    });
    struct RemoveListeners {
        int log;
        int audio;
        ~RemoveListeners() {
            Log::removeListener(log);
            AudioEvents::removeListener(audio);
        }
    } removeListeners{logListener, audioListener};
    game.onSceneLoaded = [&](const std::string& name) { trace.write(game, "scene", {{"name", name}}); };
    if (engineSetup()) engineSetup()(game);

    try {
        const std::string& scene = !options.scene.empty() ? options.scene : scripted.scene;
        game.loadStartScene(scene.empty() ? game.content().project().firstScene : scene);
    } catch (const ContentError& e) {
        std::fprintf(stderr, "snowfront: %s\n", e.what());
        return 2;
    }

    // A script that ends itself, a recording say, runs to its quit line.
    const bool scriptQuits =
        std::any_of(commands.begin(), commands.end(), [](const InputCommand& c) { return c.kind == InputCommand::Kind::Quit; });
    const bool bounded = options.seconds || options.frames || scriptQuits;
    const double endSeconds = options.seconds ? *options.seconds : defaultRunSeconds;
    std::size_t next = 0;
    int status = 0;
    bool quit = false;
    for (long long frame = 0; !quit; ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if ((options.seconds || !bounded) && game.time().unscaledTime() + timeTolerance >= endSeconds) break;

        std::vector<const InputCommand*> afterFrame;
        frameTimes.beginFrame();
        game.frame(options.dt, [&](Input& input) {
            const double now = game.time().unscaledTime();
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
                if (c->kind == InputCommand::Kind::Click) clickObject(game, *c);
            }
            if (driver) driver->drive(game, input);
        });
        frameTimes.endFrame();
        for (const InputCommand* c : afterFrame) {
            if (c->kind == InputCommand::Kind::Dump) {
                trace.write(game, "dump", {{"what", c->what}, {"data", dumps()[c->what](game, DumpRequest{c->tagFilter, c->nameFilter})}});
            } else if (c->kind == InputCommand::Kind::Quit) {
                quit = true;
            }
        }
        if (game.contentError()) {
            std::fprintf(stderr, "snowfront: %s\n", game.contentError()->c_str());
            status = 2;
            break;
        }
        if (game.quitRequested()) quit = true;
        // A run whose trace is lost has nothing to show for itself.
        if (!trace.failure().empty()) break;
    }

    nlohmann::json end = {{"scene", game.activeSceneName()}, {"timeScale", game.time().timeScale()}};
    end["player"] = hasDump("player") ? dumps()["player"](game, DumpRequest{}) : nlohmann::json(nullptr);
    trace.write(game, "end", std::move(end));
    std::string traceError;
    if (!trace.close(traceError)) {
        std::fprintf(stderr, "snowfront: %s\n", traceError.c_str());
        if (status == 0) status = 1;
    }
    return status;
}

std::optional<RunnerOptions> parseRunnerArguments(int argc, const char* const* argv, std::string& error, RunnerOptions defaults) {
    RunnerOptions o = std::move(defaults);
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") continue;
        if (arg == "--editor") {
            o.editor = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (arg == "--content") {
            if (!value(v)) return std::nullopt;
            o.contentDir = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--input") {
            if (!value(v)) return std::nullopt;
            o.inputFile = v;
        } else if (arg == "--frame-times") {
            if (!value(v)) return std::nullopt;
            o.frameTimesFile = v;
        } else if (arg == "--trace") {
            if (!value(v)) return std::nullopt;
            o.traceFile = v;
        } else if (arg == "--seed") {
            long long seed;
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, seed) || seed < 0) {
                error = "--seed needs a whole number >= 0, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(seed);
        } else if (arg == "--platform") {
            if (!value(v)) return std::nullopt;
            o.platform = platformFromName(v);
            if (!o.platform) {
                error = "--platform needs android, iphone, editor or desktop, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--screen") {
            if (!value(v)) return std::nullopt;
            o.screen = Screen::parseSize(v);
            if (!o.screen) {
                error =
                    "--screen needs WIDTHxHEIGHT in whole pixels, such as "
                    "2400x1080, not '" +
                    std::string(v) + "'";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            double dt;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, dt) || dt < shortestFrame || dt > longestFrame) {
                error = std::string("--dt needs seconds ") + frameRange + ", not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.dt = dt;
        } else if (arg == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s) || s < 0) {
                error = "--seconds needs a number >= 0, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (arg == "--frames") {
            long long n;
            if (!value(v)) return std::nullopt;
            if (!parseWhole(v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
