/*
 * Logs an error once at start if the label is not set, then offers the magazine count to
 * HudText::showCount every frame; that call tolerates a missing label and redraws only on a
 * change.
 */
#include "game/hud/MagazineHUDManager.h"

#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/hud/HudText.h"

namespace game {

void MagazineHUDManager::describe(engine::Fields<MagazineHUDManager>& f) { f("MagazineCountText", &MagazineHUDManager::MagazineCountText); }

void MagazineHUDManager::start() {
    if (!MagazineCountText) engine::Log::error("MagazineCountText is null at MagazineHUDManager");
}

void MagazineHUDManager::update() {
    HudText::showCount(MagazineCountText, MySingleton::Instance()->zamPlayer.MagazineCount, currentMagazineCount, 2);
}

}  // namespace game
