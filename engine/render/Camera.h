#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentRoster.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"
#include "engine/render/Ray.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Engine;

// An orthographic camera looking from its world position along +z down at
// the x-y plane. The view fills the game screen of its engine and stays
// upright: the object's rotation and scale do not turn or stretch it (a
// top-down game never needs that). The world's scale on the screen is set by
// the designed screen, so a wider or taller screen shows more of the world
// instead of the same world stretched.
class Camera : public Component {
public:
    float orthographicSize = 7;  // half the visible height on the designed screen, in world units
    float nearClipPlane = 0.3f;
    Color backgroundColor{0.11f, 0.13f, 0.17f, 1};

    // Keeps the world's scale on the screen, and every point SDL is handed, finite.
    static constexpr NumberRange orthographicSizeRange{1e-4f, 1e6f};

    // Half the visible width and height, in world units.
    Vec2 halfExtent() const;
    // Game screen pixels per world unit.
    float pixelsPerUnit() const;
    // The game screen it draws on, in game pixels.
    Vec2 screenSize() const;
    // The part of the x-y plane in view.
    WorldRect viewRect() const;

    // `screen` is in game screen pixels (origin top left, y down) and its z
    // is the distance in front of the camera: the result's z is the camera's
    // z plus that distance.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec2 worldToScreenPoint(Vec3 world) const;
    // Starts on the near plane and points into the scene.
    Ray screenPointToRay(Vec2 screen) const;

    // The first active, enabled camera on an object tagged "MainCamera",
    // else the first active, enabled camera; the active scene is searched
    // before the objects kept across loads. Null when there is none.
    static Camera* main(Engine& engine);

    void onEnable() override;
    void onDisable() override;

    static void describe(Fields<Camera>& f);

private:
    mutable RangeGuard guard_;  // its reports are bookkeeping, not state
    static Camera* mainByWalk(Engine& engine);

    RosterPlace listed_;
};

}  // namespace engine
