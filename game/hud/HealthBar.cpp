/*
 * Looks up the child "Bar" once on awake, then scales it and recolours its sprite on request. Both
 * setters do nothing while a child they need is missing.
 */
#include "game/hud/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void HealthBar::awake() { bar = gameObject().findChild("Bar"); }

void HealthBar::SetSize(float sizeNormalized) {
    if (bar) bar->transform().setLocalScale({sizeNormalized, 1, 0});
}

void HealthBar::SetColor(engine::Color color) {
    engine::GameObject* sprite = bar ? bar->findChild("BarSprite") : nullptr;
    auto* renderer = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) renderer->color = color;
}

}  // namespace game
