/*
 * Sorts a bottle's collisions by the other object's tag and applies the matching strike. Houses
 * and tanks break the bottle, which is hidden and disabled but not destroyed here, while a struck
 * soldier has the bottle destroyed at once. The objective's
 * ObjectiveAlreadyBeenHitByAMolotowCocktail flag decides whether a strike still starts a
 * destruction, and score and kills go to the shared MySingleton.
 */
#include "game/combat/MolotowCocktailManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/combat/HouseManager.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamTags.h"
#include "game/soldiers/EnemyManager.h"
#include "game/vehicles/TankManager.h"

namespace game {

using engine::GameObject;

namespace {

// Sprite and collider are switched together, so a hidden bottle cannot strike anything more. A
// missing one is skipped.
void showBottle(engine::Component& bottle, bool on) {
    if (auto* sprite = bottle.getComponent<engine::SpriteRenderer>()) sprite->setEnabled(on);
    if (auto* collider = bottle.getComponent<engine::Collider2D>()) collider->setEnabled(on);
}

// The body collider of a soldier, not its trigger area.
engine::Collider2D* bodyCollider(const GameObject& soldier) {
    // Returns the first collider that is not a trigger, or null when the soldier has only
    // triggers.
    for (engine::Collider2D* collider : soldier.getComponents<engine::Collider2D>()) {
        if (!collider->isTrigger) return collider;
    }
    return nullptr;
}

}  // namespace

void MolotowCocktailManager::describe(engine::Fields<MolotowCocktailManager>& f) {
    f("scoreIndicatorEnemy", &MolotowCocktailManager::scoreIndicatorEnemy);
}

// Switches the bottle on in case its template was left hidden.
void MolotowCocktailManager::start() { showBottle(*this, true); }

void MolotowCocktailManager::onCollisionEnter(const engine::Collision2D& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    if (other->compareTag(ZamTags::House)) {
        strikeHouse(*other);
    } else if (other->compareTag(ZamTags::Tank)) {
        strikeTank(*other);
    } else if (other->compareTag(ZamTags::EnemySoldier)) {
        strikeEnemySoldier(*other);
    }
}

void MolotowCocktailManager::breakBottle() {
    showBottle(*this, false);
    AudioManager::PlayMusic(EnumAudioId::molotov_braking);
}

void MolotowCocktailManager::strikeHouse(GameObject& house) {
    // Comes before the checks, so the bottle also breaks on a house that is already burning or has
    // no HouseManager.
    breakBottle();
    auto* manager = house.getComponent<HouseManager>();
    if (!manager || manager->ObjectiveAlreadyBeenHitByAMolotowCocktail) return;
    // The flag is set before the routine starts, so the house's own collision handler, if it runs
    // later, does not start another countdown.
    manager->ObjectiveAlreadyBeenHitByAMolotowCocktail = true;
    manager->startRoutine(manager->startHouseExplosion());
}

void MolotowCocktailManager::strikeTank(GameObject& tank) {
    breakBottle();
    auto* manager = tank.getComponent<TankManager>();
    // Only reads the flag, unlike strikeHouse; the rest is left to DestroyTank.
    if (manager && !manager->ObjectiveAlreadyBeenHitByAMolotowCocktail) manager->DestroyTank();
}

void MolotowCocktailManager::strikeEnemySoldier(GameObject& soldier) {
    if (scoreIndicatorEnemy) {
        GameObject* marker = engine().instantiate(*scoreIndicatorEnemy, soldier.transform().position(), 0);
        marker->setActive(true);
        // Pushes the marker along its own up direction, so it moves away from the spot where the
        // soldier fell.
        if (auto* body = marker->getComponent<engine::Rigidbody2D>()) body->addForce(marker->transform().up() * 70);
        // The look may sit on a child of the soldier.
        if (auto* sprite = soldier.getComponentInChildren<engine::SpriteRenderer>()) sprite->setEnabled(false);
        // Only the body is switched off, so the soldier does not block others during the 2 seconds
        // before he is removed.
        if (auto* collider = bodyCollider(soldier)) collider->setEnabled(false);
        MySingleton::Instance()->zamPlayer.CurrentScore += Constants::SCORES_ENEMY_DEATH;
        engine().destroy(marker, 2);
    }
    // Burnt, he is dead at once: hidden and waiting to be removed, he must not turn and shoot.
    auto* enemy = soldier.getComponent<EnemyManager>();
    // Must run before SetIsDead, or the test would find him dead and miss the kill. A soldier
    // already dead is not counted twice; one without an EnemyManager counts.
    if (!enemy || !enemy->IsDead) ++MySingleton::Instance()->runStats.Kills;
    if (enemy) enemy->SetIsDead();
    engine().destroy(&soldier, 2);
    engine().destroy(&gameObject());
}

}  // namespace game
