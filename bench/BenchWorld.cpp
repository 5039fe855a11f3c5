/*
 * Sets up a headless engine with the game's content and a walled field, which a benchmark fills
 * through place or scatter and then steps with runFrames. The components are registered before the
 * engine exists, and the core systems go in before the first object. The engine owns what is
 * placed, so after close the pointers are dead and the other methods must not be called.
 */
#include "bench/BenchWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"

using namespace engine;

BenchWorld::BenchWorld(float half) : half_(half) {
    Log::setEchoToStderr(false);
    registerEngineComponents();
    game::registerGame();
    EngineConfig config;
    config.contentDir = SNOWFRONT_CONTENT_DIR;
    engine_ = std::make_unique<Engine>(config);
    installCoreSystems(*engine_, false);
    Scene& scene = engine_->scene();
    GameObject* camera = scene.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setPosition({0, 0, -10});
    camera->addComponent<Camera>();
    // Far from everyone: the soldiers go about their rounds and never see him.
    GameObject* player = scene.createObject("Player");
    player->setTag("Player");
    player->setLayer(engine_->content().layerIndex("Player"));
    player->transform().setPosition({2 * half, 2 * half, 0});
    for (Vec2 wall : {Vec2{0, half}, Vec2{0, -half}, Vec2{half, 0}, Vec2{-half, 0}}) {
        GameObject* w = scene.createObject("Wall");
        w->setTag("Stone");
        w->transform().setPosition(wall);
        // Walls above and below have x 0 and lie flat: with half 20 they measure 40 by 2, the side
        // walls 2 by 40.
        w->addComponent<BoxCollider2D>()->size = wall.x == 0 ? Vec2{2 * half, 2} : Vec2{2, 2 * half};
    }
}

GameObject* BenchWorld::place(const char* prefab, Vec2 at, float rotation) {
    GameObject* o = engine_->instantiate(*engine_->content().prefab(prefab), at, rotation);
    o->setActive(true);
    return o;
}

void BenchWorld::scatter(const char* prefab, int count) {
    Random& random = engine_->random();
    const float inner = half_ - 5;
    for (int k = 0; k < count; ++k) {
        const Vec2 at{random.range(-inner, inner), random.range(-inner, inner)};
        place(prefab, at, static_cast<float>(random.range(0, 360)));
    }
}

void BenchWorld::runFrames(int count) {
    for (int k = 0; k < count; ++k) engine_->frame(1.0 / 60);
}

// Returns half the side, including the 5 units scatter keeps free at the walls. For 100 things of
// 36 units: sqrt(3600) / 2 + 5 = 35, and scatter then uses 60 by 60, which is 100 times 36. Small
// fields are raised to 20.
float BenchWorld::halfSideFor(int count, float area) { return std::max(20.0f, std::sqrt(static_cast<float>(count) * area) / 2 + 5); }
