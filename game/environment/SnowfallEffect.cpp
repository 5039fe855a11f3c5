/*
 * Creates the flake sprites once, as children of this object, then places them each frame from a
 * formula of the elapsed time. A flake's origin, speed and phase stay fixed after awake; only the
 * shared elapsed time moves on, so no error adds up from frame to frame. The unbounded path is
 * then wrapped into the camera's view plus margin.
 */
#include "game/environment/SnowfallEffect.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace game {

namespace {
constexpr float margin = 1.0f;         // world units beyond the view where flakes wrap
constexpr float swayPerSecond = 1.3f;  // radians of swing phase per second

// Into [low, low + span).
float wrap(float value, float low, float span) { return value - span * std::floor((value - low) / span); }
}  // namespace

void SnowfallEffect::describe(engine::Fields<SnowfallEffect>& f) {
    f("flakeCount", &SnowfallEffect::flakeCount);
    f("flakeSprite", &SnowfallEffect::flakeSprite);
    f("minSize", &SnowfallEffect::minSize);
    f("maxSize", &SnowfallEffect::maxSize);
    f("fallSpeed", &SnowfallEffect::fallSpeed);
    f("wind", &SnowfallEffect::wind);
    f("sway", &SnowfallEffect::sway);
    f("sortingOrder", &SnowfallEffect::sortingOrder);
}

void SnowfallEffect::awake() {
    engine::Random& random = engine().random();
    engine::Camera* camera = engine::Camera::main(engine());
    // With no main camera yet, the flakes are scattered over a fixed 24 by 14 area; wrapping fits
    // them to the real view once there is one.
    const engine::WorldRect view = camera ? camera->viewRect() : engine::WorldRect{{-12, -7}, {12, 7}};
    for (int i = 0; i < flakeCount; ++i) {
        engine::GameObject* object = scene().createObject("Flake", &gameObject());
        auto* sprite = object->addComponent<engine::SpriteRenderer>();
        sprite->sprite = flakeSprite;
        const float size = random.range(minSize, maxSize);
        sprite->size = {size, size};
        sprite->sortingOrder = sortingOrder;
        sprite->color = {1, 1, 1, random.range(0.55f, 1.0f)};
        // With sizes from 0.2 to 0.45 the speed below runs from 0.5 to 1.5. When both sizes are
        // equal, the 0.001 floor prevents a division by zero and every flake gets 0.5.
        Flake flake;
        flake.object = object;
        flake.origin = {random.range(view.min.x - margin, view.max.x + margin), random.range(view.min.y - margin, view.max.y + margin)};
        // Bigger flakes are nearer, so they fall faster.
        flake.speed = 0.5f + (size - minSize) / std::max(maxSize - minSize, 0.001f);
        // A phase from the whole circle keeps the flakes from swinging in step.
        flake.phase = random.range(0.0f, 6.2831853f);
        object->transform().setRotation(random.range(0.0f, 60.0f));
        flakes.push_back(flake);
    }
    // Until this call the start points are only in the origins, not in the transforms.
    lateUpdate();
}

void SnowfallEffect::lateUpdate() {
    engine::Camera* camera = engine::Camera::main(engine());
    // Leaves before the clock is advanced, so without a camera the fall halts and later goes on
    // from the same point.
    if (!camera) return;
    elapsed += engine().time().deltaTime();
    const engine::WorldRect view = camera->viewRect();
    const engine::Vec2 low{view.min.x - margin, view.min.y - margin};
    const engine::Vec2 span{view.max.x - view.min.x + 2 * margin, view.max.y - view.min.y + 2 * margin};
    for (const Flake& flake : flakes) {
        engine::GameObject* object = flake.object.get();
        if (!object) continue;
        // Drift and swing are both scaled by the flake's speed, so near flakes also move more
        // sideways. One full swing takes about 4.8 s (6.28 / 1.3).
        const float x = flake.origin.x + (wind * elapsed + sway * std::sin(swayPerSecond * elapsed + flake.phase)) * flake.speed;
        const float y = flake.origin.y - fallSpeed * flake.speed * elapsed;
        // For a view from -12 to 12, low is -13 and span 26: an x of 14 becomes 14 - 26 = -12,
        // while an x of 5 stays 5.
        object->transform().setPosition({wrap(x, low.x, span.x), wrap(y, low.y, span.y), 0});
    }
}

}  // namespace game
