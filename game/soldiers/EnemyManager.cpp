/*
 * Runs an enemy soldier according to his role. start draws his pace and sight at random; update
 * then follows a known target, walks, and looks along rays for the player and his friends. A
 * sighting leads to a shot of his own or, for a gunner, of the Maxim. Walking, ray casting, target
 * keeping and launching come from SoldierBase, and once IsDead is set update does nothing.
 */
#include "game/soldiers/EnemyManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/ZamLayers.h"
#include "game/core/ZamTags.h"
#include "game/vehicles/CannonManager.h"
#include "game/vehicles/MaximManager.h"

namespace game {

using engine::GameObject;
using Role = EnumEnemySoldierRole;

namespace {
constexpr float sideRay = 0.8f;  // the side rays leave about 38.7 degrees off the facing
constexpr int maximGunnerSight = 25;
}  // namespace

void EnemyManager::describe(engine::Fields<EnemyManager>& f) {
    describeBase(f);
    f("bulletTemplate", &EnemyManager::bulletTemplate);
    f("bulletSpawnPoint", &EnemyManager::bulletSpawnPoint);
    f("bulletLife", &EnemyManager::bulletLife);
    f("bulletSpeed", &EnemyManager::bulletSpeed);
    f("lineOfSightLength", &EnemyManager::lineOfSightLength);
    f("movingSpeed", &EnemyManager::movingSpeed);
    f("EnemySpriteRenderer", &EnemyManager::EnemySpriteRenderer);
    f("CannonShooterSpriteRenderer", &EnemyManager::CannonShooterSpriteRenderer);
    f("GeneralSpriteRenderer", &EnemyManager::GeneralSpriteRenderer);
    f("cannonManager", &EnemyManager::cannonManager);
    f("MaximManager", &EnemyManager::MaximManager);
}

void EnemyManager::start() {
    engine::Random& random = engine().random();
    // These draws replace whatever values the fields held before start, so no two soldiers need
    // act alike.
    fireRate = random.range(0.2f, 0.5f);
    movingSpeed = random.range(0.6f, 2.1f);
    lineOfSightLength = random.range(8, 13);
    layerMask = engine::Physics2D::of(*this).maskFromNames({ZamLayers::Player, ZamLayers::Friend});
    player = engine().find("Player");
    // Must follow the random draw, which it overrides: a gunner sees 25 units instead of the drawn
    // 8 to 13.
    if (SoldierRole == Role::MachineGunMaximShooter) lineOfSightLength = maximGunnerSight;
    if (NearNPACollider) NearNPACollider->setActive(false);
}

void EnemyManager::update() {
    // Killed, by any cause: he no longer looks, turns, walks or fires while he waits to be removed.
    if (IsDead || SoldierRole == Role::CannonShooter) return;
    if (targetDetected && player) keepOrDropTarget(player->transform().position(), SoldierRole != Role::MachineGunMaximShooter);
    // A man at a cannon never gets here, so he stays at his gun.
    walk(movingSpeed);
    // Roles that do not look out leave here, having only walked. The others cast rays only while
    // the clock runs and after nextFire.
    if (!looksOut() || !clockRuns() || !(engine().time().time() > nextFire)) return;
    const auto length = static_cast<float>(lineOfSightLength);
    lookOut(sideRay, length, layerMask, hit, hitLeft, hitRight, hitList);
    for (const Sighting& sighting : hitList) {
        // Each counted entry is handled by itself, so two rays on the same man call
        // reactToSighting twice.
        if (!counts(sighting, length)) continue;
        const GameObject& seen = sighting->collider->gameObject();
        if (seen.compareTag(ZamTags::Player) || seen.compareTag(ZamTags::Friend)) reactToSighting();
    }
}

bool EnemyManager::looksOut() const {
    return SoldierRole == Role::Private || SoldierRole == Role::MachineGunMaximShooter || SoldierRole == Role::MachineGunMaximLoader;
}

void EnemyManager::reactToSighting() {
    targetDetected = true;
    if (SoldierRole == Role::MachineGunMaximShooter) {
        // A gunner without his nest has nothing to fire.
        if (MaximManager) MaximManager->shootNow();
    } else {
        // Privates and Maxim loaders fire their own weapon.
        shootBullet();
    }
    checkNearNPACollider();
}

void EnemyManager::shootBullet() {
    if (IsDead) return;
    // The sound plays only if launchBullet reports a shot.
    if (launchBullet(bulletTemplate, bulletSpawnPoint, bulletSpeed, bulletLife)) AudioManager::PlayMusic(EnumAudioId::RifleSingleShot);
}

void EnemyManager::onCollisionEnter(const engine::Collision2D& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    const std::string& tag = other->tag();
    engine::Log::info(tag);
    if (tag == ZamTags::RedCrossParcel || tag == ZamTags::GrenadeBox) return;
    if (tag == ZamTags::Magazine) {
        // An enemy walking over a magazine removes it, so the player can no longer take it. He
        // does not turn round for it.
        engine().destroy(other);
    } else if (tag == ZamTags::TankAmmoExplosion || tag == ZamTags::CannonAmmoExplosion) {
        // Blown up: gone at once, not marked dead; a served gun finds out by its own check.
        engine().destroy(&gameObject());
    } else if (SoldierRole != Role::CannonShooter && SoldierRole != Role::MachineGunMaximShooter) {
        // Turns him about, so that he walks away from the obstacle: a heading of 30 degrees
        // becomes 210. The cannon man and the gunner keep their facing.
        transform().rotate(180);
    }
}

void EnemyManager::onTriggerEnter(const engine::Collision2D& trigger) {
    // An alert works without a sighting: the next update follows the player's position even if no
    // ray has met him.
    if (trigger.other && trigger.other->compareTag(ZamTags::NearNPACollider)) targetDetected = true;
}

void EnemyManager::SetIsDead() {
    onDead();
    // Both handles are tried whatever the role; one that is not set is skipped.
    if (cannonManager) cannonManager->SetCannonDestroyed();
    if (MaximManager) MaximManager->SetMaximDestroyed();
    // Walks over pointers to the handles, so they are not copied, and hides each look that is set.
    for (const auto* look : {&EnemySpriteRenderer, &CannonShooterSpriteRenderer, &GeneralSpriteRenderer}) {
        if (*look) (*look)->setActive(false);
    }
}

}  // namespace game
