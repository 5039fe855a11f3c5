#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// The touch-aiming rule shared by the pointer helpers: a screen point goes
// into the world through the main camera at depth 0, and the soldier turns
// so that his up axis points at it, without moving.
class PointerAim {
public:
    // The world point under a screen point; none without a main camera.
    static std::optional<engine::Vec2> worldPoint(engine::Engine& engine, engine::Vec2 screen);
    static void turnToward(engine::GameObject& soldier, engine::Vec2 target);
    // Both in one: turns the soldier, if there is one, toward the screen point.
    static void turnTowardScreenPoint(engine::Engine& engine, engine::GameObject* soldier, engine::Vec2 screen);
};

}  // namespace game
