#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class Engine;
}

namespace game {

// A short shake of the camera when something blows up near it. Put it after
// the camera's follow rule on the same object: it runs after that rule in the
// after-frame step and takes its own last offset back first, so the follow
// rule always works on the unshaken camera. Game time: a pause holds it.
class CameraShake : public engine::Component {
public:
    float duration = 0.4f;   // seconds of a full-strength shake
    float amplitude = 0.3f;  // world units at full strength

    static void describe(engine::Fields<CameraShake>& f);

    // Shakes the main camera's CameraShake, if it has one, by `strength` (0 to 1)
    // fading to nothing at `reach` world units from the camera.
    static void kick(engine::Engine& engine, engine::Vec2 at, float strength, float reach);

    // A stronger kick wins over a weaker one still running.
    void shake(float strength);
    // The offset added this frame, world units.
    engine::Vec2 offset() const { return applied; }

    void lateUpdate() override;

private:
    engine::Vec2 applied;
    engine::Vec3 shakenTo;  // where this left the camera; if it is still there, nobody moved it since
    float strength = 0;
    float left = 0;  // seconds
};

}  // namespace game
