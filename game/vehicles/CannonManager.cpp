/*
 * Runs a field cannon through two jobs begun in start(): a firing loop with random waits and a
 * repeating check that the soldier still exists. fireShell() hands each shell to an explosion
 * routine of its own, so the loop never waits for a flight to end. ObjectiveDestroyed is the
 * shared flag that stops the firing.
 */
#include "game/vehicles/CannonManager.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"

namespace game {

using engine::GameObject;

namespace {
constexpr double validityPeriod = 10;
constexpr double blastLive = 0.5;    // seconds the blast area kills
constexpr double blastLinger = 0.2;  // seconds the picture stays after that
}  // namespace

void CannonManager::describe(engine::Fields<CannonManager>& f) {
    describeBase(f);
    f("CannonShell", &CannonManager::CannonShell);
    f("CannonMuzzleFlash", &CannonManager::CannonMuzzleFlash);
    f("ExplosionAfter", &CannonManager::ExplosionAfter);
    f("CannonShellSpawnPoint", &CannonManager::CannonShellSpawnPoint);
    f("GroundMarkAfterExplosion", &CannonManager::GroundMarkAfterExplosion);
    f("CannonShooter", &CannonManager::CannonShooter);
    f("bulletSpeed", &CannonManager::bulletSpeed);
    f("MiniMapIndicator", &CannonManager::MiniMapIndicator);
}

void CannonManager::start() {
    startRoutine(shootCannonShells());
    // The period is passed twice, as first delay and as interval, so the checks come at 10 s, 20 s
    // and so on.
    invokeRepeating([this] { ValidityChecker(); }, validityPeriod, validityPeriod);
}

void CannonManager::SetCannonDestroyed() {
    if (MiniMapIndicator) MiniMapIndicator->setActive(false);
    ObjectiveDestroyed = true;
}

void CannonManager::ValidityChecker() {
    if (CannonShooter) return;
    SetCannonDestroyed();
    engine::Log::warning("ValidityChecker found one CannonShooter skeleton");
}

engine::Routine CannonManager::shootCannonShells() {
    // Once a condition fails the routine ends for good, because only start() launches it.
    while (gameObject().activeInHierarchy() && CannonShooter && !ObjectiveDestroyed) {
        co_await engine::seconds(engine().random().range(3, 7));
        // Tested again because the cannon can be destroyed during the wait.
        if (!ObjectiveDestroyed) fireShell();
    }
}

void CannonManager::fireShell() {
    // Checked before anything is placed, so there is no muzzle flash without a shell. The loop
    // carries on and tries again after its next wait.
    if (!CannonShellSpawnPoint || !CannonShell) {
        engine::Log::warning(!CannonShell ? "CannonShell == null" : "CannonShellSpawnPoint == null");
        return;
    }
    const engine::Vec3 muzzle = CannonShellSpawnPoint->transform().position();
    const float rotation = CannonShellSpawnPoint->transform().rotation();
    if (CannonMuzzleFlash) {
        GameObject* flash = engine().instantiate(*CannonMuzzleFlash, muzzle, rotation);
        flash->setActive(true);
        engine().destroy(flash, 5);
    }
    GameObject* shell = engine().instantiate(*CannonShell, muzzle, rotation);
    // Switched on in the copy, so the template may keep its own picture hidden.
    if (auto* sprite = shell->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
    shell->setActive(true);
    if (auto* body = shell->getComponent<engine::Rigidbody2D>()) {
        body->addForce(transform().up() * bulletSpeed, engine::ForceMode::Impulse);
    }
    AudioManager::PlayMusic(EnumAudioId::CannonShot);
    // Can outlast the shortest pause between shots: a shell flying 3.5 s is still in the air when
    // the next one leaves after 3 s.
    const float flightTime = engine().random().range(1.0f, 3.5f);
    // The explosion belongs to a routine of the cannon, which ends with the
    // cannon's object; the shell must not fly on for ever then.
    engine().destroy(shell, flightTime);
    startRoutine(ExplodeCannonShell(shell, flightTime));
}

engine::Routine CannonManager::ExplodeCannonShell(engine::Handle<GameObject> shell, float flightTime) {
    co_await engine::seconds(flightTime);
    // The blast takes its place from the shell, so a shell already gone gives no explosion, sound
    // or mark.
    if (!shell) co_return;
    AudioManager::PlayMusic(EnumAudioId::blast_grenade);
    const engine::Vec3 at = shell->transform().position();
    const float rotation = shell->transform().rotation();
    // A handle, not a plain pointer, because it is used again after the wait below, when the
    // object may no longer exist.
    engine::Handle<GameObject> explosion;
    // Without this template the sound, the ground mark and the removal of the shell still follow.
    if (ExplosionAfter) {
        explosion = engine().instantiate(*ExplosionAfter, at, rotation);
        explosion->setActive(true);
        // Gone on time even when this routine ends early with the cannon.
        engine().destroy(explosion.get(), blastLive + blastLinger);
    }
    if (GroundMarkAfterExplosion) {
        GameObject* mark = engine().instantiate(*GroundMarkAfterExplosion, at, rotation);
        mark->transform().setRotation(static_cast<float>(engine().random().range(0, 360)));
        mark->setActive(true);
        // Marks last 30 seconds, which keeps their number bounded during a long fight.
        engine().destroy(mark, 30);
    }
    engine().destroy(shell.get());
    // The collider is switched off at 0.5 s, while the picture stays until 0.5 + 0.2 = 0.7 s, as
    // scheduled above.
    co_await engine::seconds(blastLive);
    if (!explosion) co_return;
    if (auto* blast = explosion->getComponent<engine::CircleCollider2D>()) blast->setEnabled(false);
}

}  // namespace game
