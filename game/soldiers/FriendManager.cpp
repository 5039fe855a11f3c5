/*
 * Runs a friendly soldier who alternates between a slow look round and a quick walk towards the
 * player, and fires at enemies his rays meet. nextAct times the change of step and nextFire times
 * looking and shooting, independently of each other. An alert from a NearNPACollider trigger
 * supplies the object he turns to, while a ray sighting only marks that there is a target. After
 * SetIsDead, update returns at once.
 */
#include "game/soldiers/FriendManager.h"

#include <cmath>

#include "engine/content/Content.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/ZamLayers.h"
#include "game/core/ZamTags.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
// How far the side rays lean out from the facing, in the soldier's own axes.
constexpr float sideRayLean = 0.3f;
// Serves both as the distance that counts as near and as the widest scatter on each axis.
constexpr float nearPlayer = 5;
}  // namespace

void FriendManager::describe(engine::Fields<FriendManager>& f) {
    describeBase(f);
    f("bulletTemplate", &FriendManager::bulletTemplate);
    f("bulletSpawnPoint", &FriendManager::bulletSpawnPoint);
    f("bulletLife", &FriendManager::bulletLife);
    f("bulletSpeed", &FriendManager::bulletSpeed);
    f("movingSpeed", &FriendManager::movingSpeed);
    f("lineOfSightLength", &FriendManager::lineOfSightLength);
}

void FriendManager::start() {
    engine::Random& random = engine().random();
    npcSoldierState = NPC_SoldierState::INSPECT;
    fireRate = random.range(0.4f, 0.6f);
    actRate = random.range(0.5f, 2.0f);
    // Only the pace and the two intervals are drawn; the sight length keeps its set value.
    setRandomMovingSpeed();
    layerMask = engine::Physics2D::of(*this).maskFromNames({ZamLayers::Player, ZamLayers::Enemy});
    player = engine().findByName("Player");
    if (NearNPACollider) NearNPACollider->setActive(false);
}

void FriendManager::update() {
    if (IsDead) return;  // killed: he waits to be removed without moving or firing
    const auto now = static_cast<float>(engine().time().time());
    if (targetDetected && targetEnemy) {
        const Vec3 target = targetEnemy->transform().position();
        // A target beyond stoppingDistance is dropped, but he still turns to it in this frame.
        if (engine::distance(transform().position(), target) > stoppingDistance) targetDetected = false;
        faceTowards(target);
    }
    // Runs after the turn to the target, so a step taken in this frame has the last word on his
    // facing; a kept target wins it back in the next.
    if (now > nextAct) takeBehaviourStep(now);
    if (IsMoving) {
        // Scaling by deltaTime makes the pace independent of the frame rate: 5 units per second
        // over 0.02 s is 0.1 units.
        transform().setPosition(transform().position() + Vec3(transform().up() * (movingSpeed * engine().time().deltaTime())));
    }
    if (now > nextFire && clockRuns()) lookOut(now);
}

void FriendManager::takeBehaviourStep(float now) {
    engine::Random& random = engine().random();
    if (npcSoldierState == NPC_SoldierState::INSPECT) {
        // Uses the old actRate, since the new one is drawn two lines below. Each drawn value thus
        // times the follow step and the inspect step after it.
        nextAct = now + actRate;
        // Close to standing still, against 3.5 to 7 in the follow step.
        movingSpeed = random.range(0.01f, 0.1f);
        actRate = random.range(1.0f, 2.0f);
        transform().rotate(random.range(-360.0f, 360.0f));
        npcSoldierState = NPC_SoldierState::FOLLOW_PLAYER;
    } else if (npcSoldierState == NPC_SoldierState::FOLLOW_PLAYER) {
        nextAct = now + actRate;
        setRandomMovingSpeed();
        if (player) {
            Vec3 aim = player->transform().position();
            if (engine::distance(transform().position(), aim) < nearPlayer) {
                // Near the player he heads for a random spot around him instead of straight into
                // him. With the player at (10, 4), the spot lies between 5 and 15 in x and between
                // -1 and 9 in y.
                aim.y += random.range(-nearPlayer, nearPlayer);
                aim.x += random.range(-nearPlayer, nearPlayer);
            }
            faceTowards(aim);
        }
        npcSoldierState = NPC_SoldierState::INSPECT;
    }
}

void FriendManager::lookOut(float now) {
    const auto length = static_cast<float>(lineOfSightLength);
    SoldierBase::lookOut(sideRayLean, length, layerMask, hit, hitLeft, hitRight, hitList);
    for (const auto& seen : hitList) {
        // A shot or a held fire moves nextFire on; the rest of this look waits for the next one.
        if (!(now > nextFire)) return;
        // Skips rays that met nothing or met something beyond his sight.
        if (!seen || !seen->collider || seen->distance > length) continue;
        const GameObject& object = seen->collider->gameObject();
        if (object.compareTag(ZamTags::Friend) || object.compareTag(ZamTags::Player)) {
            // With one of his own in the line he holds fire for a full interval and turns to the
            // player. Moving nextFire also ends the loop, so an enemy later in the list is not
            // shot at in this look.
            nextFire = now + fireRate;
            rotateTowardsPlayer();
        } else if (object.compareTag(ZamTags::EnemySoldier)) {
            targetDetected = true;
            // Sets nextFire itself, so one look yields at most one shot.
            shootBullet();
            checkNearNPACollider();
        }
    }
}

void FriendManager::shootBullet() {
    if (IsDead) return;
    // Set before the template test, so that even without a template the sound and the log line
    // keep to the firing interval.
    nextFire = static_cast<float>(engine().time().time()) + fireRate;
    AudioManager::PlayMusic(EnumAudioId::Assault_Rifle);
    if (!bulletTemplate) {
        engine::Log::info("bulletTemplate == null");
        return;
    }
    // Without a spawn point the bullet starts at the soldier's own position.
    const Vec3 muzzle = bulletSpawnPoint ? bulletSpawnPoint->transform().position() : transform().position();
    // The copy keeps the template's active flag.
    GameObject* bullet = engine().instantiate(*bulletTemplate, muzzle, transform().rotation());
    if (auto* body = bullet->getComponent<engine::Rigidbody2D>()) {
        body->addForce(transform().up() * bulletSpeed, engine::ForceMode::Impulse);
    }
    engine().destroy(bullet, bulletLife);
}

void FriendManager::SetIsDead() { onDead(); }

void FriendManager::faceTowards(Vec3 point) {
    const Vec3 self = transform().position();
    // A point straight above gives atan2 = 90 and so a rotation of 0, with the up axis on it. A
    // point equal to his own position gives -90.
    transform().setRotation(std::atan2(point.y - self.y, point.x - self.x) * engine::degreesPerRadian - 90);
}

void FriendManager::rotateTowardsPlayer() {
    if (player) faceTowards(player->transform().position());
}

void FriendManager::setRandomMovingSpeed() { movingSpeed = engine().random().range(3.5f, 7.0f); }

// Draws a new pace and turns him about; npcSoldierState itself is left as it is.
void FriendManager::SetRandomFriendState() {
    setRandomMovingSpeed();
    transform().rotate(180);
}

void FriendManager::onCollisionEnter(const engine::Collision2D& collision) {
    GameObject* other = collision.other.get();
    // Boxes and parcels neither turn him nor disappear, so they stay for the player.
    if (!other || other->compareTag(ZamTags::GrenadeBox) || other->compareTag(ZamTags::RedCrossParcel)) return;
    if (other->compareTag(ZamTags::Magazine)) {
        engine().destroy(other);
        return;
    }
    SetRandomFriendState();
}

void FriendManager::onTriggerEnter(const engine::Collision2D& trigger) {
    GameObject* other = trigger.other.get();
    if (!other) return;
    const int friendLayer = engine().content().layerIndex(ZamLayers::Friend);
    const int playerLayer = engine().content().layerIndex(ZamLayers::Player);
    // A soldier on the friend layer ignores triggers on the player's layer, so those do not set a
    // target for him. With a negative friend index this filter is off.
    if (friendLayer >= 0 && gameObject().layer() == friendLayer && other->layer() == playerLayer) return;
    if (other->compareTag(ZamTags::NearNPACollider)) {
        targetDetected = true;
        // The alerting object itself becomes the target he turns to, until it is too far away or
        // gone.
        targetEnemy = other;
    }
}

}  // namespace game
