/*
 * Gives the enemy and friendly soldier controllers their common turning, walking, looking out and
 * firing, all relative to the local up axis. A look-out fills three sightings, counts() decides
 * which of them may be acted on, and launchBullet() fires. The two are tied by nextFire, which
 * launchBullet() writes and counts() reads.
 */
#include "game/soldiers/SoldierBase.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace game {

void SoldierBase::start() {
    // Soldiers of other roles keep the rotation they were placed with.
    const bool turningRole = SoldierRole == EnumEnemySoldierRole::Private || SoldierRole == EnumEnemySoldierRole::Spy;
    if (turnTheSoldierRandomlyAtTheStart && turningRole) transform().rotate(static_cast<float>(engine().random().range(0, 360)));
}

void SoldierBase::onDead() { IsDead = true; }

void SoldierBase::checkNearNPACollider() {
    if (!NearNPACollider) return;
    NearNPACollider->setActive(true);
    startRoutine(setNearNPAColliderOff());
}

engine::Routine SoldierBase::setNearNPAColliderOff() {
    co_await engine::seconds(0.2);
    // Tested again after the wait, since the object can be destroyed within those 0.2 seconds.
    if (NearNPACollider) NearNPACollider->setActive(false);
}

void SoldierBase::faceTowards(engine::Vec3 point) {
    const engine::Vec3 s = transform().position();
    // atan2 measures from the x axis while a soldier faces along up, hence the 90: a point
    // straight above gives 90 - 90 = 0, one to the right 0 - 90 = -90.
    transform().setRotation(std::atan2(point.y - s.y, point.x - s.x) * engine::degreesPerRadian - 90);
}

void SoldierBase::walk(float movingSpeed) {
    if (!IsMoving) return;
    const engine::Vec2 step = transform().up() * (movingSpeed * engine().time().deltaTime());
    transform().setPosition(transform().position() + engine::Vec3(step));
}

void SoldierBase::keepOrDropTarget(engine::Vec3 target, bool turn) {
    if (!targetDetected) return;
    if (engine::distance(transform().position(), target) > stoppingDistance) targetDetected = false;
    if (turn) faceTowards(target);
}

void SoldierBase::lookOut(float side, float length, unsigned mask, Sighting& centre, Sighting& left, Sighting& right,
                          std::vector<Sighting>& list) const {
    const engine::Vec2 origin = transform().position().xy();
    const engine::Turn facing = transform().turn();
    const auto& physics = engine::Physics2D::of(*this);
    centre = physics.raycast(origin, facing({0, 1}), length, mask);
    // A side of 1 puts the ray 45 degrees off the facing; smaller values narrow the fan.
    left = physics.raycast(origin, facing({side, 1}), length, mask);
    right = physics.raycast(origin, facing({-side, 1}), length, mask);
    list.clear();
    list.push_back(centre);
    list.push_back(left);
    list.push_back(right);
}

bool SoldierBase::clockRuns() const { return engine().time().timeScale() > 0; }

bool SoldierBase::counts(const Sighting& sighting, float length) const {
    // The empty sighting is ruled out first, as the later tests read through it.
    return sighting && sighting->collider && sighting->distance <= length && engine().time().time() > nextFire;
}

engine::GameObject* SoldierBase::launchBullet(const engine::Handle<engine::GameObject>& bulletTemplate,
                                              const engine::Handle<engine::GameObject>& spawnPoint, float speed, float life) {
    // Moved on before the checks below, so a soldier without a bullet template tries and logs once
    // per fireRate, not on every frame.
    nextFire = static_cast<float>(engine().time().time()) + fireRate;
    if (!bulletTemplate) {
        engine::Log::info("bulletTemplate == null");
        return nullptr;
    }
    if (!spawnPoint) {
        // From the soldier's own middle the bullet would strike the shooter.
        engine::Log::warning("bulletSpawnPoint == null");
        return nullptr;
    }
    engine::GameObject* bullet = engine().instantiate(*bulletTemplate, spawnPoint->transform().position(), transform().rotation());
    bullet->setActive(true);
    if (auto* body = bullet->getComponent<engine::Rigidbody2D>()) {
        body->addForce(transform().up() * speed, engine::ForceMode::Impulse);
    }
    // Removal is already scheduled when the caller gets the pointer, so it must not be kept beyond
    // `life` seconds.
    engine().destroy(bullet, life);
    return bullet;
}

}  // namespace game
