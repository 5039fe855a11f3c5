/*
 * Runs a tank from its first move to its burnt-out wreck. fixedUpdate() turns the tower, drives
 * the hull and checks the machine gun's line of fire, while the cannon fires from a routine with
 * random waits. Collisions decide what is crushed, ignored or turned away from. DestroyTank()
 * begins a timed chain of fire, explosion, smoke and a late ammunition blast. Two flags mark the
 * stages: the Molotow flag is set at the hit, ObjectiveDestroyed only at the explosion, and the
 * latter stops movement, weapons and sound.
 */
#include "game/vehicles/TankManager.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTrail.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/ZamLayers.h"
#include "game/core/ZamTags.h"
#include "game/vehicles/WaveDrive.h"

namespace game {

using engine::GameObject;
using engine::Handle;

void TankManager::describe(engine::Fields<TankManager>& f) {
    describeBase(f);
    f("CannonShell", &TankManager::CannonShell);
    f("CannonShellSpawnPoint", &TankManager::CannonShellSpawnPoint);
    f("CannonShellExplosion", &TankManager::CannonShellExplosion);
    f("ExthaustSmoke", &TankManager::ExthaustSmoke);
    f("FireEffectOnMolotowCocktailHit", &TankManager::FireEffectOnMolotowCocktailHit);
    f("GroundMarkAfterExplosion", &TankManager::GroundMarkAfterExplosion);
    f("AmmoExplosion", &TankManager::AmmoExplosion);
    f("LeftFootStep", &TankManager::LeftFootStep);
    f("RightFootStep", &TankManager::RightFootStep);
    f("towerRotating", &TankManager::towerRotating);
    f("Tower", &TankManager::Tower);
    f("TowerDestroyed", &TankManager::TowerDestroyed);
    f("TankDestroyedSmoke", &TankManager::TankDestroyedSmoke);
    f("TankDestroyedExplosion", &TankManager::TankDestroyedExplosion);
    f("waveHeight", &TankManager::waveHeight);
    f("direction", &TankManager::direction);
    f("IsMoving", &TankManager::IsMoving);
    f("holdFire", &TankManager::holdFire);
    f("TreeFallen", &TankManager::TreeFallen);
    f("bulletTemplate", &TankManager::bulletTemplate);
    f("bulletSpawnPoint", &TankManager::bulletSpawnPoint);
    f("nextFire", &TankManager::nextFire);
    f("MiniMapIndicator", &TankManager::MiniMapIndicator);
    f("tankWaveHeight", &TankManager::tankWaveHeight);
    f("tankWaveSpeed", &TankManager::tankWaveSpeed);
    f("tankWaveFrequency", &TankManager::tankWaveFrequency);
}

void TankManager::start() {
    generateNewRandomMovementVariables();
    // Drawn once for the tower, whereas the hull's wave values are drawn again at every reversal.
    waveHeight = static_cast<float>(engine().random().range(15, 25));
    // The cannon reads holdFire only here, the machine gun at every check, so clearing the flag
    // later brings back the machine gun alone.
    if (!holdFire) startRoutine(shootCannonShells());
    // Limits the sight ray to these layers, so colliders on other layers neither stop it nor set
    // off the gun.
    layerMask = engine::Physics2D::of(*this).maskFromNames({ZamLayers::Player, ZamLayers::Friend});
}

void TankManager::generateNewRandomMovementVariables() {
    engine::Random& random = engine().random();
    tankWaveHeight = random.range(6.0f, 11.0f);
    tankWaveSpeed = random.range(0.06f, 0.4f);
    tankWaveFrequency = random.range(2.1f, 15.1f);
}

void TankManager::setTankSound(bool enabled) {
    if (enabled) {
        AudioManager::PlayMusic(EnumAudioId::tank_driving);
    } else {
        AudioManager::StopMusic(EnumAudioId::tank_driving);
    }
}

// The copy is switched on explicitly, so templates can be kept inactive. Routines that need it
// after a wait must hold it in a handle, not by this pointer.
GameObject* TankManager::place(const GameObject& original, engine::Vec3 position, float rotation) {
    GameObject* copy = engine().instantiate(original, position, rotation);
    copy->setActive(true);
    return copy;
}

void TankManager::fixedUpdate() {
    if (ObjectiveDestroyed) return;
    const engine::Time& time = engine().time();
    const double t = time.time();
    const float dt = time.deltaTime();
    if (towerRotating && Tower) {
        // Multiplied by the step length here; the hull's rate below is passed unscaled, with dt
        // beside it.
        Tower->transform().rotate(WaveDrive::turnRate(waveHeight, waveSpeed, waveFrequency, i, t) * dt);
    }
    if (IsMoving) {
        WaveDrive::drive(transform(), direction, WaveDrive::turnRate(tankWaveHeight, tankWaveSpeed, tankWaveFrequency, tankI, t), dt);
    }
    // Outside the IsMoving test, so a standing tank still uses its machine gun.
    checkMachineGunSight();
}

void TankManager::checkMachineGunSight() {
    // Tested before the ray is cast, so no ray is spent while a shot could not follow anyway.
    if (holdFire || !(engine().time().time() > nextFire)) return;
    const auto length = static_cast<float>(lineOfSightLength);
    // Aimed along the hull's up axis: the machine gun follows the hull, not the tower.
    hit = engine::Physics2D::of(*this).raycast(transform().position().xy(), transform().up(), length, layerMask);
    if (!hit || !hit->collider || hit->distance > length) return;
    const GameObject& seen = hit->collider->gameObject();
    // The tag is needed besides the layer mask: an object on one of those layers with another tag
    // draws no fire.
    if (seen.compareTag(ZamTags::Player) || seen.compareTag(ZamTags::Friend)) shootBullet();
}

void TankManager::shootBullet() {
    if (ObjectiveDestroyed) return;
    // The timer and the sound come before the template check, so a tank without a template still
    // keeps to fireRate and does not log at every step.
    nextFire = static_cast<float>(engine().time().time()) + fireRate;
    AudioManager::PlayMusic(EnumAudioId::RifleSingleShot);
    if (!bulletTemplate) {
        engine::Log::info("bulletTemplate == null");
        return;
    }
    // Without a muzzle object the bullet starts from the tank's own position.
    const engine::Vec3 muzzle = bulletSpawnPoint ? bulletSpawnPoint->transform().position() : transform().position();
    GameObject* bullet = place(*bulletTemplate, muzzle, transform().rotation());
    if (auto* body = bullet->getComponent<engine::Rigidbody2D>()) {
        body->addForce(transform().up() * bulletSpeed, engine::ForceMode::Impulse);
    }
    engine().destroy(bullet, bulletLife);
}

void TankManager::onCollisionEnter(const engine::Collision2D& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    const std::string& tag = other->tag();
    // Contact with the bottle only lights the fire here; the tank's end comes through
    // DestroyTank().
    if (tag == ZamTags::MolotowCocktail) {
        if (FireEffectOnMolotowCocktailHit) FireEffectOnMolotowCocktailHit->setActive(true);
    } else if (tag == ZamTags::Player || tag == ZamTags::Friend || tag == ZamTags::Bullet) {
        // Pushed aside or bounced off; the tank keeps its course.
    } else if (tag == ZamTags::EnemySoldier || tag == ZamTags::GrenadeBox || tag == ZamTags::Magazine || tag == ZamTags::RedCrossParcel) {
        engine().destroy(other);
    } else if (tag == ZamTags::Tree) {
        // With no fallen-tree template the tree stays standing, and the tank does not reverse
        // either.
        if (!TreeFallen) return;
        // Takes the tank's rotation, so the tree lies in the direction the hull was facing.
        place(*TreeFallen, other->transform().position(), transform().rotation());
        engine().destroy(other);
    } else {
        // Everything not named above, such as a wall, turns the tank back. Fresh wave values keep
        // it from retracing the same curve.
        direction = -direction;
        generateNewRandomMovementVariables();
    }
}

void TankManager::onBecameVisible() {
    engine::Log::info("Hi, I`m back!");
    if (!ObjectiveDestroyed) setTankSound(true);
}

void TankManager::onBecameInvisible() {
    // A wreck needs nothing here, since the explosion has already stopped its driving sound.
    if (ObjectiveDestroyed) return;
    engine::Log::info("I`m gone :(");
    setTankSound(false);
}

void TankManager::stopTrackMarks() {
    // No fresh marks under a wreck; those laid fade as before.
    for (const Handle<GameObject>& track : {RightFootStep, LeftFootStep}) {
        if (!track) continue;
        if (auto* trail = track->getComponent<engine::SpriteTrail>()) trail->emitting = false;
    }
}

engine::Routine TankManager::shootCannonShells() {
    while (!ObjectiveDestroyed) {
        co_await engine::seconds(engine().random().range(4, 8));
        // The tank can be destroyed during the wait, and a wreck must not fire.
        if (ObjectiveDestroyed) co_return;
        AudioManager::PlayMusic(EnumAudioId::tank_fire);
        // Going on leads back to the wait, so a missing part costs one silent turn of several
        // seconds, not a busy loop.
        if (!CannonShell || !CannonShellSpawnPoint) continue;
        // The hull stands in for a missing tower. The shell's rotation and its push both come from
        // this one transform, so they agree.
        const engine::Transform& turret = Tower ? Tower->transform() : transform();
        GameObject* shell = engine().instantiate(*CannonShell, CannonShellSpawnPoint->transform().position(), turret.rotation());
        if (auto* sprite = shell->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
        shell->setActive(true);
        if (auto* body = shell->getComponent<engine::Rigidbody2D>()) {
            body->addForce(turret.up() * cannonBulletSpeed, engine::ForceMode::Impulse);
        }
        // A routine of its own, so that flight and blast do not delay the next shot.
        startRoutine(ExplodeCannonShell(shell));
    }
}

engine::Routine TankManager::ExplodeCannonShell(Handle<GameObject> shell) {
    co_await engine::seconds(engine().random().range(0.5f, 2.5f));
    // The shell may have been removed by something else during its flight.
    if (!shell) co_return;
    if (!CannonShellExplosion) {
        // Nothing to explode into: the shell must not fly on forever.
        engine().destroy(shell.get());
        co_return;
    }
    GameObject* explosion = place(*CannonShellExplosion, shell->transform().position(), shell->transform().rotation());
    // Kept as a handle because the explosion may vanish during the half-second wait below.
    Handle<GameObject> blast = explosion;
    engine().destroy(shell.get());
    AudioManager::PlayMusic(EnumAudioId::blast_grenade);
    if (GroundMarkAfterExplosion) {
        // Placed by the explosion's transform, as the shell has already been handed over for
        // destruction.
        GameObject* mark =
            engine().instantiate(*GroundMarkAfterExplosion, explosion->transform().position(), explosion->transform().rotation());
        mark->transform().setRotation(static_cast<float>(engine().random().range(0, 360)));
        mark->setActive(true);
        engine().destroy(mark, 30);
    }
    co_await engine::seconds(0.5);
    if (!blast) co_return;
    // The blast area is live for half a second only.
    if (auto* area = blast->getComponent<engine::CircleCollider2D>()) area->setEnabled(false);
    // The picture outlives its blast area: 0.5 s with the collider, then 2 s without, 2.5 s in
    // all.
    engine().destroy(blast.get(), 2);
}

void TankManager::DestroyTank() {
    // A tank is doomed once: a second call must not bring a second explosion and score.
    if (ObjectiveAlreadyBeenHitByAMolotowCocktail) return;
    ObjectiveAlreadyBeenHitByAMolotowCocktail = true;
    // The bottle breaks in the same contact, which can end the contact before
    // the tank's own rules hear of it: light the fire from here too.
    if (FireEffectOnMolotowCocktailHit) FireEffectOnMolotowCocktailHit->setActive(true);
    startRoutine(startTankExplosion());
}

engine::Routine TankManager::startTankExplosion() {
    // ObjectiveDestroyed is still false during these 4 seconds, so the burning tank goes on
    // driving and shooting.
    co_await engine::seconds(4);
    // A precondition for all that follows: without this object there is no score and
    // ObjectiveDestroyed stays unset.
    if (!TankDestroyedExplosion) co_return;
    setTankSound(false);
    AudioManager::PlayMusic(EnumAudioId::tank_explosion);
    MySingleton::Instance()->zamPlayer.CurrentScore += Constants::SCORES_TANK_DESTROYED;
    if (MiniMapIndicator) MiniMapIndicator->setActive(false);
    // From here on fixedUpdate() returns at once, the cannon loop ends after its current wait, and
    // coming into view no longer starts the driving sound.
    ObjectiveDestroyed = true;
    stopTrackMarks();
    if (ExthaustSmoke) engine().destroy(ExthaustSmoke.get());
    // Switched on in place, not copied, unlike the shell explosions.
    TankDestroyedExplosion->setActive(true);
    // Once it is gone, a later bottle finds the handle empty and lights nothing.
    if (FireEffectOnMolotowCocktailHit) engine().destroy(FireEffectOnMolotowCocktailHit.get());
    if (TowerDestroyed) TowerDestroyed->setActive(true);
    startRoutine(startSmoke());
}

// Counted from the explosion, smoke starts at 1 s and is removed at 1 + 16 = 17 s; the ammunition
// goes up at 1 + 13 = 14 s, while the smoke still stands.
engine::Routine TankManager::startSmoke() {
    co_await engine::seconds(1);
    if (TankDestroyedSmoke) {
        TankDestroyedSmoke->setActive(true);
        engine().destroy(TankDestroyedSmoke.get(), 16);
    }
    co_await engine::seconds(13);
    const engine::Vec3 position = transform().position();
    const float rotation = transform().rotation();
    if (AmmoExplosion) engine().destroy(place(*AmmoExplosion, position, rotation), 5);
    // Given no removal time, unlike the 30-second marks of the shells, so it stays under the
    // wreck.
    if (GroundMarkAfterExplosion) place(*GroundMarkAfterExplosion, position, rotation);
    AudioManager::PlayMusic(EnumAudioId::blast_grenade);
}

}  // namespace game
