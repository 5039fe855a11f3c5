#pragma once
#include <memory>

#include "engine/runtime/Engine.h"

// A headless game engine with the game's components and content, and a
// square field walled in, for benchmarks that fill it with the game's prefabs.
class BenchWorld {
public:
    // `half` is half the side of the walled field, in world units.
    explicit BenchWorld(float half);

    engine::Engine& engine() { return *engine_; }
    // Clones a prefab of the content at `at`, turned by `rotation` degrees, and activates it.
    engine::GameObject* place(const char* prefab, engine::Vec2 at, float rotation = 0);
    // `count` clones at random places and facings inside the walls.
    void scatter(const char* prefab, int count);
    void runFrames(int count);
    // Tears everything down, as a map unload does at the end.
    void close() { engine_.reset(); }

    // The side of a square field that gives each of `count` things `area` square units.
    static float halfSideFor(int count, float area);

private:
    std::unique_ptr<engine::Engine> engine_;
    float half_;
};
