/*
 * Adds the combat component classes to the engine's global registry, each under a string equal to
 * its class name. The strings are separate from the C++ identifiers, so renaming a class does not
 * change the name the engine knows it by.
 */
#include "game/combat/CombatComponents.h"

#include "engine/core/Registry.h"
#include "game/combat/BaseManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/ExplosionShake.h"
#include "game/combat/FadeOverLife.h"
#include "game/combat/HouseBurnLook.h"
#include "game/combat/HouseManager.h"
#include "game/combat/MolotowCocktailManager.h"
#include "game/combat/ShotEffects.h"

namespace game {

void registerCombatComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<BaseManager>("BaseManager");
    r.add<MolotowCocktailManager>("MolotowCocktailManager");
    r.add<Bullet>("Bullet");
    r.add<HouseManager>("HouseManager");
    r.add<HouseBurnLook>("HouseBurnLook");
    r.add<FadeOverLife>("FadeOverLife");
    r.add<ShotEffects>("ShotEffects");
    r.add<ExplosionShake>("ExplosionShake");
}

}  // namespace game
