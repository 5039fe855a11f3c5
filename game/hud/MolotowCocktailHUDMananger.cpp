/*
 * Feeds the player's grenade count from the shared game state to a text label on every frame. A
 * missing label is reported once, in start.
 */
#include "game/hud/MolotowCocktailHUDMananger.h"

#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MySingleton.h"
#include "game/hud/HudText.h"

namespace game {

void MolotowCocktailHUDMananger::describe(engine::Fields<MolotowCocktailHUDMananger>& f) {
    f("MolotowCocktailCountText", &MolotowCocktailHUDMananger::MolotowCocktailCountText);
}

void MolotowCocktailHUDMananger::start() {
    if (!MolotowCocktailCountText) engine::Log::error("MolotowCocktailCountText is null atMolotowCocktailHUDManager");
}

void MolotowCocktailHUDMananger::update() {
    HudText::showCount(MolotowCocktailCountText, MySingleton::Instance()->zamPlayer.GrenadeCount, currentMolotowCocktailCount, 2);
}

}  // namespace game
