/*
 * Turns a kick into a decaying wobble of the camera position. A kick sets strength and remaining
 * time, and each late update removes the previous offset, then adds a new one.
 */
#include "game/player/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace game {

namespace {
constexpr float wobblePerSecond = 55;  // radians
}  // namespace

void CameraShake::describe(engine::Fields<CameraShake>& f) {
    f("duration", &CameraShake::duration);
    f("amplitude", &CameraShake::amplitude);
}

// Falloff is linear: at half of reach, a kick of 0.8 arrives as 0.4.
void CameraShake::kick(engine::Engine& engine, engine::Vec2 at, float strength, float reach) {
    engine::Camera* camera = engine::Camera::main(engine);
    if (!camera || reach <= 0) return;
    auto* shaker = camera->getComponent<CameraShake>();
    if (!shaker) return;
    const engine::Vec2 d = at - camera->transform().position().xy();
    const float falloff = 1 - std::sqrt(d.x * d.x + d.y * d.y) / reach;
    if (falloff > 0) shaker->shake(strength * falloff);
}

void CameraShake::shake(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    // Compares strength times time left. With a duration of 0.4, a full shake with 0.2 left weighs
    // 0.2: a new 0.4 weighs 0.16 and is dropped, 0.6 weighs 0.24 and takes over.
    if (left > 0 && s * duration <= strength * left) return;
    strength = s;
    left = duration;
}

void CameraShake::lateUpdate() {
    engine::Vec3 base = transform().position();
    // If something else moved the camera, its position is already unshaken and must not lose the
    // old offset.
    if (base == shakenTo) base = base - engine::Vec3{applied.x, applied.y, 0};
    applied = {};
    if (left > 0) {
        left = std::max(0.0f, left - engine().time().deltaTime());
        const float a = amplitude * strength * (left / duration);
        // A fast wobble of its own, not the game's random numbers, which would change what the game does.
        const float phase = (duration - left) * wobblePerSecond;
        applied = {a * std::sin(phase), a * std::cos(phase * 1.3f)};
    }
    shakenTo = base + engine::Vec3{applied.x, applied.y, 0};
    transform().setPosition(shakenTo);
}

}  // namespace game
