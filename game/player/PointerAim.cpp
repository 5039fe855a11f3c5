/*
 * Maps screen positions into the world and turns a soldier to face them, leaving him as he is when
 * there is no main camera.
 */
#include "game/player/PointerAim.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace game {

std::optional<engine::Vec2> PointerAim::worldPoint(engine::Engine& engine, engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return std::nullopt;
    return camera->screenToWorldPoint({screen.x, screen.y, 0}).xy();
}

void PointerAim::turnToward(engine::GameObject& soldier, engine::Vec2 target) {
    const engine::Vec3 s = soldier.transform().position();
    // For a target to his right, atan2(0, -1) gives 180, and 270 degrees points his up axis right.
    soldier.transform().setRotation(std::atan2(s.y - target.y, s.x - target.x) * engine::degreesPerRadian + 90);
}

void PointerAim::turnTowardScreenPoint(engine::Engine& engine, engine::GameObject* soldier, engine::Vec2 screen) {
    if (!soldier) return;
    if (auto target = worldPoint(engine, screen)) turnToward(*soldier, *target);
}

}  // namespace game
