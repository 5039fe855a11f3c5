/*
 * Fires a machine gun in bursts on request and watches over its gunner. shootNow() starts the
 * burst() routine, which spends a random number of shots through shootOneBullet(), with isShooting
 * as the lock that keeps bursts apart. A lost gunner or ObjectiveDestroyed ends a burst early.
 */
#include "game/vehicles/MaximManager.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"

namespace game {

using engine::GameObject;

namespace {
constexpr double validityPeriod = 10;
constexpr double shotInterval = 0.1;
}  // namespace

void MaximManager::describe(engine::Fields<MaximManager>& f) {
    describeBase(f);
    f("bulletTemplate", &MaximManager::bulletTemplate);
    f("bulletSpawnPoint", &MaximManager::bulletSpawnPoint);
    f("bulletLife", &MaximManager::bulletLife);
    f("bulletSpeed", &MaximManager::bulletSpeed);
    f("MaximGunner", &MaximManager::MaximGunner);
    f("MiniMapIndicator", &MaximManager::MiniMapIndicator);
}

void MaximManager::start() {
    invokeRepeating([this] { ValidityChecker(); }, validityPeriod, validityPeriod);
}

void MaximManager::onDisable() {
    // Deactivation ends a burst's routine before it could clear the flag;
    // the nest would never fire again.
    isShooting = false;
}

void MaximManager::shootNow() {
    if (isShooting) return;
    startRoutine(burst());
}

void MaximManager::SetMaximDestroyed() {
    if (MiniMapIndicator) MiniMapIndicator->setActive(false);
    ObjectiveDestroyed = true;
}

void MaximManager::ValidityChecker() {
    // The handle turns empty once the gunner's object is gone, which is the sign looked for here.
    if (MaximGunner) return;
    SetMaximDestroyed();
    engine::Log::warning("ValidityChecker found one MaximGunner skeleton");
}

engine::Routine MaximManager::burst() {
    isShooting = true;
    int shots = engine().random().range(1, 10);
    // A shot whose wait has begun is fired even if the gunner dies meanwhile.
    while (shots > 0 && gameObject().activeInHierarchy() && MaximGunner && !ObjectiveDestroyed) {
        // Counted before the wait, so a shot that finds no template or muzzle is still spent and
        // the burst always runs out. The first bullet leaves 0.1 s after the burst begins, and
        // nine shots take about 0.9 s.
        --shots;
        co_await engine::seconds(shotInterval);
        shootOneBullet();
    }
    // Reached whichever condition ended the loop. A burst asked of a destroyed nest gets here at
    // once without firing.
    isShooting = false;
}

void MaximManager::shootOneBullet() {
    if (!bulletTemplate) {
        engine::Log::info("bulletTemplate == null");
        return;
    }
    if (!bulletSpawnPoint) {
        engine::Log::warning("bulletSpawnPoint == null");
        return;
    }
    // Rotated like the nest, not the muzzle object, to agree with the push along the nest's up
    // axis below.
    GameObject* bullet = engine().instantiate(*bulletTemplate, bulletSpawnPoint->transform().position(), transform().rotation());
    bullet->setActive(true);
    AudioManager::PlayMusic(EnumAudioId::Maxim_accelerator_sustained_single);
    if (auto* body = bullet->getComponent<engine::Rigidbody2D>()) {
        body->addForce(transform().up() * bulletSpeed, engine::ForceMode::Impulse);
    }
    engine().destroy(bullet, bulletLife);
}

}  // namespace game
