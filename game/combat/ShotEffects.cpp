/*
 * Spawns short-lived copies of the effect templates, a flash on waking and a spark at the first
 * contact. Both go through show, which times their removal separately from the shot, so an effect
 * can outlast it.
 */
#include "game/combat/ShotEffects.h"

#include "engine/runtime/Engine.h"

namespace game {

void ShotEffects::describe(engine::Fields<ShotEffects>& f) {
    f("muzzleFlash", &ShotEffects::muzzleFlash);
    f("hitSpark", &ShotEffects::hitSpark);
    f("flashLife", &ShotEffects::flashLife);
    f("sparkLife", &ShotEffects::sparkLife);
}

void ShotEffects::awake() {
    if (muzzleFlash) show(*muzzleFlash, transform().position().xy(), flashLife);
}

void ShotEffects::onCollisionEnter(const engine::Collision2D& collision) {
    if (sparked || !hitSpark) return;
    sparked = true;
    show(*hitSpark, collision.point, sparkLife);
}

void ShotEffects::show(const engine::GameObject& effect, engine::Vec2 at, float life) {
    // The copy takes the shot's rotation, so the effect points along it.
    engine::GameObject* copy = engine().instantiate(effect, {at.x, at.y, 0}, transform().rotation());
    copy->setActive(true);
    engine().destroy(copy, life);
}

}  // namespace game
