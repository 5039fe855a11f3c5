// The cost of one whole frame of a busy scene: 300 dynamic bodies, 2,000
// sprites and 50 UI elements, headless and drawn into a window (run it under
// Xvfb where there is no display), against Box2D stepping the same bodies alone;
// and a drawn frame of every map of the game while the autopilot plays it.
// Drawn frames run with vsync off and count the CPU of every thread of the
// process (a software GL renders on threads of its own) beside the wall time.
// SDL_RENDER_DRIVER=software measures SDL's software renderer, the game's
// fallback without a GPU.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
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

std::unique_ptr<SdlWindow> openWindowWithoutVsync(std::string& error) {
    // Waiting for the display is not work; measured with it, a frame looks as slow as the refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return SdlWindow::open({}, error);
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

// One map of the game drawn at 1280 x 720, the autopilot playing: first its
// briefing closed and a few seconds of play, then the measured frames.
void BM_MapFrameDrawn(benchmark::State& state, const std::string& scene) {
    registerEngineComponents();
    registerGame();
    Log::setEchoToStderr(false);
    std::string error;
    auto window = openWindowWithoutVsync(error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    EngineConfig c = config();
    c.dataDir = std::filesystem::temp_directory_path() / "snowfront-frame-bench";
    Engine e(c);
    installCoreSystems(e, false);
    e.addSystem<SdlRenderSystem>(e, *window);
    e.loadSceneNow(scene);
    std::unique_ptr<InputDriver> autopilot = InputDriver::makeAutopilot();
    auto play = [&] { e.frame(1.0 / 60, [&](Input& in) { autopilot->drive(e, in); }); };
    for (int i = 0; i < 180; ++i) play();
    for (auto _ : state) play();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const bool mapsRegistered = [] {
    for (const std::string& name : engine::Content::sceneNames(SNOWFRONT_CONTENT_DIR)) {
        benchmark::RegisterBenchmark(("BM_MapFrameDrawn/" + name).c_str(), BM_MapFrameDrawn, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(120)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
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
