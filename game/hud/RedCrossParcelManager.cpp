/*
 * Turns the object's own collider on or off every frame by comparing the player's health with the
 * maximum; without a collider it does nothing.
 */
#include "game/hud/RedCrossParcelManager.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"

namespace game {

void RedCrossParcelManager::start() { boxCollider2D = getComponent<engine::BoxCollider2D>(); }

void RedCrossParcelManager::update() {
    if (boxCollider2D) boxCollider2D->setEnabled(MySingleton::Instance()->zamPlayer.Health < Constants::MAX_HEALTH_PLAYER);
}

}  // namespace game
