#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/combat/BaseManager.h"

namespace game {

// A house: stops bullets, and burns down once when a Molotov cocktail strikes
// it. The fire goes on burning; the picture does not change.
class HouseManager : public BaseManager {
public:
    engine::Handle<engine::GameObject> FireEffectOnMolotowCocktailHit;  // inactive until a bottle strikes; may be absent
    engine::Handle<engine::GameObject> MiniMapIndicator;                // may be absent

    static void describe(engine::Fields<HouseManager>& f);

    void onCollisionEnter(const engine::Collision2D& collision) override;

    // Starts the destruction without fire or sound; for scene events.
    void DestroyObjective();

private:
    // The bottle sets the flag and starts the destruction itself when it
    // strikes first.
    friend class MolotowCocktailManager;

    // Four seconds after the strike the house counts as destroyed.
    engine::Routine startHouseExplosion();
};

}  // namespace game
