/*
 * Polls the bullet count of the shared player record each frame; currentBulletCount remembers the
 * last number handed to the label, so an unchanged count costs no redraw.
 */
#include "game/hud/BulletHUDManager.h"

#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/hud/HudText.h"

namespace game {

void BulletHUDManager::describe(engine::Fields<BulletHUDManager>& f) { f("BulletCountText", &BulletHUDManager::BulletCountText); }

void BulletHUDManager::update() {
    HudText::showCount(BulletCountText, MySingleton::Instance()->zamPlayer.BulletCount, currentBulletCount, 2);
}

}  // namespace game
