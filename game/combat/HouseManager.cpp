/*
 * Reacts to what strikes a house and runs its delayed destruction. A bottle strike is seen both
 * here and by MolotowCocktailManager; whichever handler runs first sets the shared flag and starts
 * the routine, and the other finds the flag set and leaves the countdown alone. ObjectiveDestroyed
 * is set only when the wait is over.
 */
#include "game/combat/HouseManager.h"

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamTags.h"

namespace game {

void HouseManager::describe(engine::Fields<HouseManager>& f) {
    describeBase(f);
    f("FireEffectOnMolotowCocktailHit", &HouseManager::FireEffectOnMolotowCocktailHit);
    f("MiniMapIndicator", &HouseManager::MiniMapIndicator);
    f.method("DestroyObjective", &HouseManager::DestroyObjective);
}

void HouseManager::onCollisionEnter(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.other.get();
    if (!other) return;
    engine::Log::info("HouseManager onCollisionEnter " + other->tag());
    if (other->compareTag(ZamTags::Bullet)) {
        engine().destroy(other);
        return;
    }
    if (other->compareTag(ZamTags::MolotowCocktail) && FireEffectOnMolotowCocktailHit) {
        // Each bottle moves the one fire effect to its own position, even on a house already
        // alight; only the countdown is limited to the first strike.
        FireEffectOnMolotowCocktailHit->transform().setPosition(other->transform().position());
        FireEffectOnMolotowCocktailHit->setActive(true);
        AudioManager::PlayMusic(EnumAudioId::Fireburning);
        if (!ObjectiveAlreadyBeenHitByAMolotowCocktail) {
            ObjectiveAlreadyBeenHitByAMolotowCocktail = true;
            startRoutine(startHouseExplosion());
        }
    }
}

// Does not test the flag, so it can start a second countdown beside a running one; the check after
// the wait in startHouseExplosion keeps the score single.
void HouseManager::DestroyObjective() {
    ObjectiveAlreadyBeenHitByAMolotowCocktail = true;
    startRoutine(startHouseExplosion());
}

engine::Routine HouseManager::startHouseExplosion() {
    co_await engine::seconds(4);
    // A scene event may start a second destruction on a burning house; the
    // house still falls, and scores, only once.
    if (ObjectiveDestroyed) co_return;
    // Set before the score is added and with no wait in between, so a later countdown stops at the
    // check above.
    ObjectiveDestroyed = true;
    if (MiniMapIndicator) MiniMapIndicator->setActive(false);
    MySingleton::Instance()->zamPlayer.CurrentScore += Constants::SCORES_HOUSE_DESTROYED;
}

}  // namespace game
