// The cost of one whole frame of a busy scene: 300 dynamic bodies, 2,000
// sprites and 50 UI elements, headless and drawn into a window (run it under
// Xvfb where there is no display), against Box2D stepping the same bodies alone;
// and a drawn frame of every map of the game while the autopilot plays it.
// Drawn frames run with vsync off and count the CPU of every thread of the
// process (a software GL renders on threads of its own) beside the wall time.
// Each map is drawn by SDL's OpenGL renderer and by its software renderer,
// the game's fallback without a GPU; the label names the renderer that drew
// it. --benchmark_filter='BM_MapFrameDrawn/Haukila/software' picks one. A
// night map is drawn once more by OpenGL without its dark layer ("unlit");
// the other maps report that they have none.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteHole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runner/InputDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/services/Log.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSetup.h"

using namespace engine;

namespace {

constexpr int bodies = 300;
constexpr int sprites = 2000;
constexpr int uiElements = 50;
constexpr float arena = 12;  // half the side of the walled box

EngineConfig config() {
    EngineConfig c;
    c.contentDir = SNOWFRONT_CONTENT_DIR;
    return c;
}

// Bodies start in a grid with a sideways push, so they keep bumping into each other and the walls.
Vec2 bodyStart(int i) { return {-10.0f + static_cast<float>(i % 20), -7.0f + static_cast<float>(i / 20)}; }
Vec2 bodyPush(int i) { return {static_cast<float>((i * 37) % 11) - 5.0f, static_cast<float>((i * 53) % 9) - 4.0f}; }

void buildScene(Engine& e) {
    Scene& s = e.scene();
    GameObject* cam = s.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 8;
    for (int w = 0; w < 4; ++w) {
        GameObject* wall = s.createObject("Wall");
        bool vertical = w < 2;
        wall->transform().setPosition({vertical ? (w == 0 ? -arena : arena) : 0, vertical ? 0 : (w == 2 ? -arena : arena)});
        wall->addComponent<BoxCollider2D>()->size = vertical ? Vec2{0.5f, 2 * arena} : Vec2{2 * arena, 0.5f};
    }
    for (int i = 0; i < bodies; ++i) {
        GameObject* o = s.createObject("Body");
        o->transform().setPosition(bodyStart(i));
        auto* rb = o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>()->radius = 0.3f;
        o->addComponent<SpriteRenderer>()->sprite = "crate";
        rb->setVelocity(bodyPush(i));
    }
    for (int i = 0; i < sprites - bodies; ++i) {
        GameObject* o = s.createObject("Sprite");
        o->transform().setPosition({static_cast<float>(i % 50) * 0.5f - 12, static_cast<float>(i / 50) * 0.4f - 7});
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = i % 3 == 0 ? "pine" : "snow_ground";
        r->size = {0.5f, 0.5f};
    }
    GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<GraphicRaycaster>();
    for (int i = 0; i < uiElements; ++i) {
        GameObject* o = s.createObject("Element", canvas);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {static_cast<float>(i % 10) * 120, static_cast<float>(i / 10) * 60};
        rt->sizeDelta = {110, 50};
        if (i % 2 == 0) {
            o->addComponent<Image>();
        } else {
            o->addComponent<Text>()->text = "Label " + std::to_string(i);
        }
    }
}

void runFrames(benchmark::State& state, Engine& e) {
    buildScene(e);
    for (int i = 0; i < 30; ++i) e.frame(1.0 / 60);  // warm the caches and let the start-ups run
    for (auto _ : state) e.frame(1.0 / 60);
}

void BM_FrameHeadless(benchmark::State& state) {
    registerEngineComponents();
    Log::setEchoToStderr(false);
    Engine e(config());
    installCoreSystems(e, false);
    runFrames(state, e);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

// `driver` names SDL's renderer ("opengl", "software"); empty leaves it to SDL
// (and SDL_RENDER_DRIVER). Each window of a run asks for its own.
std::unique_ptr<SdlWindow> openWindowWithoutVsync(std::string& error, const std::string& driver = {}) {
    // Waiting for the display is not work; measured with it, a frame looks as slow as the refresh.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    return SdlWindow::open({}, error);
}

std::string rendererName(const SdlWindow& window) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(window.renderer(), &info) == 0 ? info.name : "unknown";
}

void BM_FrameDrawn(benchmark::State& state) {
    registerEngineComponents();
    Log::setEchoToStderr(false);
    std::string error;
    auto window = openWindowWithoutVsync(error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Engine e(config());
    installCoreSystems(e, false);
    e.addSystem<SdlRenderSystem>(e, *window);
    runFrames(state, e);
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

// Switches off the sprites that carry a SpriteHole (a night's dark layer); false when there are none.
bool leaveOutDarkLayers(Scene& scene) {
    bool found = false;
    scene.forEachObject([&](GameObject& o) {
        if (!o.getComponent<SpriteHole>()) return true;
        if (auto* sprite = o.getComponent<SpriteRenderer>()) sprite->setEnabled(false);
        found = true;
        return true;
    });
    return found;
}

// One map of the game drawn at 1280 x 720 by one renderer, the autopilot
// playing: first its briefing closed and a few seconds of play, then the
// measured frames. "unlit", a night map without its dark layer: beside the
// map as it is, in the same run, it shows what the night costs.
void BM_MapFrameDrawn(benchmark::State& state, const std::string& scene, const std::string& driver, bool unlit) {
    registerEngineComponents();
    game::registerGame();
    Log::setEchoToStderr(false);
    std::string error;
    auto window = openWindowWithoutVsync(error, driver);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    state.SetLabel(rendererName(*window));
    EngineConfig c = config();
    c.dataDir = std::filesystem::temp_directory_path() / "snowfront-frame-bench";
    Engine e(c);
    installCoreSystems(e, false);
    e.addSystem<SdlRenderSystem>(e, *window);
    e.loadSceneNow(scene);
    if (unlit && !leaveOutDarkLayers(e.scene())) {
        state.SkipWithError("no dark layer on this map");
        return;
    }
    std::unique_ptr<InputDriver> autopilot = game::gameHooks().autopilot();
    auto play = [&] { e.frame(1.0 / 60, [&](Input& in) { autopilot->drive(e, in); }); };
    for (int i = 0; i < 180; ++i) play();
    for (auto _ : state) play();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const bool mapsRegistered = [] {
    for (const std::string& name : engine::Content::sceneNames(SNOWFRONT_CONTENT_DIR)) {
        for (const char* variant : {"opengl", "software", "opengl/unlit"}) {
            const std::string driver = std::string(variant).substr(0, std::string(variant).find('/'));
            benchmark::RegisterBenchmark(("BM_MapFrameDrawn/" + name + "/" + variant).c_str(), BM_MapFrameDrawn, name, driver,
                                         driver != variant)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(120)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
        }
    }
    return true;
}();

// Box2D alone, the same bodies and walls, one 0.02 s step per iteration. A
// 60 frames-a-second frame takes 0.83 steps on average. Sleeping is off, as in
// the engine's world: bodies that sleep would cost nothing and flatter Box2D.
void BM_Box2DStepAlone(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    for (int w = 0; w < 4; ++w) {
        bool vertical = w < 2;
        b2BodyDef def;
        def.position.Set(vertical ? (w == 0 ? -arena : arena) : 0, vertical ? 0 : (w == 2 ? -arena : arena));
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(vertical ? 0.25f : arena, vertical ? arena : 0.25f);
        body->CreateFixture(&box, 0);
    }
    for (int i = 0; i < bodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(bodyStart(i).x, bodyStart(i).y);
        def.linearVelocity.Set(bodyPush(i).x, bodyPush(i).y);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        body->CreateFixture(&circle, 1);
    }
    for (int i = 0; i < 25; ++i) world.Step(0.02f, 8, 3);
    for (auto _ : state) world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_Box2DStepAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
