/*
 * On a press of button 0, looks up one collider at the pointer's world point, logs its object and
 * pushes its body; without a camera or a hit, nothing happens.
 */
#include "game/player/TouchControl.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/player/PointerAim.h"

namespace game {

void TouchControl::start() { spriteRenderer = getComponent<engine::SpriteRenderer>(); }

void TouchControl::update() {
    const engine::Input& input = engine().input();
    if (!input.pointerButtonDown(0)) return;
    auto point = PointerAim::worldPoint(engine(), input.pointerPosition());
    if (!point) return;
    engine::Collider2D* collider = engine::Physics2D::of(*this).overlapPoint(*point);
    if (!collider) return;
    engine::Log::info(collider->gameObject().name());
    // Colliders without a rigidbody are named in the log but cannot be pushed.
    if (engine::Rigidbody2D* body = collider->attachedRigidbody()) body->addForce({0, 1});
}

}  // namespace game
