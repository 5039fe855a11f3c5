/*
 * Drives the player soldier: fixed steps turn the axes into velocity and facing, frame updates
 * turn keys into shots, throws and reloads, and collisions turn into pickups, damage or shared
 * flags. Ammunition, health, heat and score live in the ZamPlayer inside MySingleton, not in this
 * component. Reloads raise a static flag that a delayed routine lowers again. awake has to run
 * first, because it finds the HUD notices and clears those flags.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "game/audio/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"
#include "game/core/Utils.h"
#include "game/core/ZamTags.h"

namespace game {

namespace {
constexpr float aimAheadDistance = 3;  // world units in front of the soldier, for an aimed shot with no target
}  // namespace

using engine::Handle;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {
ZamPlayer& player() { return MySingleton::Instance()->zamPlayer; }
}  // namespace

// Binds the tunable fields to names. The handles that awake looks up (the body, the sound source,
// the HUD notices, the crosshair and NearNPACollider) are left out on purpose of that lookup.
void PlayerMovement::describe(engine::Fields<PlayerMovement>& f) {
    f("nextFire", &PlayerMovement::nextFire);
    f("fireRate", &PlayerMovement::fireRate);
    f("bulletTemplate", &PlayerMovement::bulletTemplate);
    f("bulletSpawnPoint", &PlayerMovement::bulletSpawnPoint);
    f("muzzleFlash", &PlayerMovement::muzzleFlash);
    f("bulletLife", &PlayerMovement::bulletLife);
    f("bulletSpeed", &PlayerMovement::bulletSpeed);
    f("molotowCocktailTemplate", &PlayerMovement::molotowCocktailTemplate);
    f("molotowCocktailSpawnPoint", &PlayerMovement::molotowCocktailSpawnPoint);
    f("molotowCocktailSpeed", &PlayerMovement::molotowCocktailSpeed);
    f("molotowCocktailLife", &PlayerMovement::molotowCocktailLife);
    f("speedMultiplier", &PlayerMovement::speedMultiplier);
    f("IsDead", &PlayerMovement::IsDead);
}

void PlayerMovement::awake() {
    rb2d = getComponent<engine::Rigidbody2D>();
    audioSrc = getComponent<engine::AudioSource>();
    infoTextReload = engine().find("HUD/InfoCanvas/ReLoad");
    infoTextOutOfMolotowCocktails = engine().find("HUD/InfoCanvas/OutOfMolotowCocktails");
    infoTextOutOfAmmo = engine().find("HUD/InfoCanvas/OutOfAmmo");
    CrossHair = engine().find("HUD/AimHelper/CrossHairSprite");
    // The three flags are static and outlive any one soldier. Without this reset a new one could
    // start with a reload still marked as running, or with the trigger held.
    isMolotowCocktailReloading = false;
    isGunReloading = false;
    shootNow = false;
    NearNPACollider = engine().find("Player/NearNPACollider");
    // Starts switched off; checkNearNPACollider turns it on for a moment during automatic fire.
    if (NearNPACollider) NearNPACollider->setActive(false);
}

void PlayerMovement::update() {
    if (IsDead) return;
    handleWeaponInput();
}

void PlayerMovement::fixedUpdate() { handleMovement(); }

void PlayerMovement::handleMovement() {
    auto* animation = getComponent<engine::SpriteAnimation>();
    if (IsDead) {
        // Repeated in every fixed step after death, so the walking frames stay stopped. The
        // velocity is not touched here.
        if (animation) animation->setEnabled(false);
        return;
    }
    engine::Input& input = engine().input();
    const float h = input.axis("Horizontal");
    const float v = input.axis("Vertical");
    if (rb2d) {
        // Full deflection at the default multiplier gives 0.8 * 1 * 7 = 5.6 units per second. The
        // axes are scaled separately, so a full diagonal input of (1, 1) gives about 7.9.
        rb2d->setVelocity({0.8f * h * speedMultiplier, 0.8f * v * speedMultiplier});
        Vec2 velocity = rb2d->velocity();
        // Below a speed of 0.00001 the last facing is kept. Without the test, standing still would
        // give atan2(0, 0) = 0 and snap him to -90 degrees.
        if (velocity.lengthSquared() >= 1e-10f) {
            // His front is the up axis, hence the 90 degrees: moving right gives atan2 = 0 and a
            // rotation of -90, which points up() to the right.
            transform().setRotation(std::atan2(velocity.y, velocity.x) * engine::degreesPerRadian - 90);
        }
    }
    const bool moving = input.axis("Horizontal") != 0 || input.axis("Vertical") != 0;
    // The isPlaying test lets the sound run out instead of restarting it in every fixed step.
    if (moving && audioSrc && !audioSrc->isPlaying()) audioSrc->play();
    if (animation) animation->setEnabled(moving);
}

void PlayerMovement::handleWeaponInput() {
    engine::Input& input = engine().input();
    ZamPlayer& p = player();
    // In a frame in which game time stands still (a briefing, a dialog or the pause panel is up, or
    // was closed during this frame) nothing starts: the press that closes a panel is not a shot.
    // Releases still count, so that a trigger let go meanwhile does not go on firing.
    const bool worldRuns = engine().time().deltaTime() > 0;
    // For this weapon Space only sets or clears shootNow; the shots come from the timed block at
    // the end. The release is tested first, so a press and release within one frame leaves the
    // trigger off.
    if (p.CurrentWeapon == ZamPlayer::Weapon::SuomiKP) {
        if (input.keyUp(Key::Space)) {
            shootNow = false;
        } else if (worldRuns && input.keyDown(Key::Space) && !isGunReloading) {
            shootNow = true;
        }
    } else if (p.CurrentWeapon == ZamPlayer::Weapon::Rifle) {
        // One shot for each press, with no fireRate between presses.
        if (worldRuns && input.keyDown(Key::Space) && !isGunReloading) shootBullet();
    }
    if (!worldRuns) return;
    if (input.keyDown(Key::G) && !isMolotowCocktailReloading) shootMolotowCocktail();
    if (input.keyDown(Key::R) && !isGunReloading && p.MagazineCount > 0) reloadGun();
    if (input.keyDown(Key::C)) spawnCrosshair();
    const double now = engine().time().time();
    // With fireRate 0.1, a shot at 12.0 s sets nextFire to 12.1, and the next one goes in the
    // first frame after that. nextFire moves even if shootBullet refuses, which also spaces out
    // the empty click.
    if (p.CurrentWeapon == ZamPlayer::Weapon::SuomiKP && shootNow && now > nextFire) {
        nextFire = static_cast<float>(now) + fireRate;
        shootBullet();
        checkNearNPACollider();
    }
}

void PlayerMovement::show(const Handle<engine::GameObject>& notice, bool visible) {
    if (notice) notice->setActive(visible);
}

// Fires one round if heat and ammunition allow it, for Space and for the aimed shot alike. An
// overheated gun returns silently, before the empty check, and uses nothing up.
void PlayerMovement::shootBullet() {
    ZamPlayer& p = player();
    if (p.WeaponTemperature >= Constants::MAX_WEAPON_OVERHEAT) return;
    if (p.BulletCount <= 0) {
        AudioManager::PlayMusic(EnumAudioId::EmptyShot);
        // With a spare magazine left the player is told to reload; with none, that he is out of
        // ammunition.
        show(p.MagazineCount <= 0 ? infoTextOutOfAmmo : infoTextReload, true);
        return;
    }
    if (audioSrc) {
        AudioManager::PlayMusic(p.CurrentWeapon == ZamPlayer::Weapon::SuomiKP ? EnumAudioId::suomikp_singleshot
                                                                              : EnumAudioId::RifleSingleShot);
    }
    if (muzzleFlash) {
        engine::GameObject* flash =
            engine().instantiate(*muzzleFlash, muzzleFlash->transform().position(), muzzleFlash->transform().rotation());
        // The copy is switched on explicitly, so the template itself can stay inactive in the
        // scene. The flash is removed after one second.
        flash->setActive(true);
        engine().destroy(flash, 1);
    }
    if (bulletTemplate && bulletSpawnPoint) {
        engine::GameObject* bullet =
            engine().instantiate(*bulletTemplate, bulletSpawnPoint->transform().position(), transform().rotation());
        bullet->setActive(true);
        if (auto* body = bullet->getComponent<engine::Rigidbody2D>()) {
            // The push follows the soldier's up axis, not the spawn point's, so he must already be
            // turned. For a body of mass 1 without drag, impulse 19 and a life of 0.65 s carry the
            // bullet about 12.35 units.
            body->addForce(transform().up() * bulletSpeed, engine::ForceMode::Impulse);
        }
        engine().destroy(bullet, bulletLife);
    }
    // Counted even when no template is set. The check above guarantees at least one round here, so
    // this line cannot take the count below zero.
    p.BulletCount -= 1;
    // Heat is tested before the shot and grows by 2 after it, so a shot fired just under the limit
    // can end up to 2 above it. Cooling does not happen in this component.
    p.WeaponTemperature += 2;
    ++MySingleton::Instance()->runStats.ShotsFired;
}

// The caller must have checked that a magazine is left and no reload is running, as
// handleWeaponInput does. The rounds are replaced, not topped up: those still in the gun are lost.
void PlayerMovement::reloadGun() {
    ZamPlayer& p = player();
    p.MagazineCount -= 1;
    AudioManager::PlayMusic(EnumAudioId::GunReload);
    isGunReloading = true;
    startRoutine(WeaponReloadingHandler());
    // The rounds are there at once; the two-second flag is what holds back new presses of Space
    // and R.
    p.BulletCount = Utils::getMagazineBulletCount(p.CurrentWeapon);
}

engine::Routine PlayerMovement::WeaponReloadingHandler() {
    engine::Log::info("Reload started at " + std::to_string(engine().time().time()));
    show(infoTextReload, false);
    co_await engine::seconds(2);
    engine::Log::info("Reload finished at " + std::to_string(engine().time().time()));
    isGunReloading = false;
}

// An empty supply only shows the notice and starts no waiting time. Otherwise the flag blocks the
// G key until the routine clears it after one second, and a grenade is spent even if the template
// is missing.
void PlayerMovement::shootMolotowCocktail() {
    ZamPlayer& p = player();
    if (p.GrenadeCount <= 0) {
        show(infoTextOutOfMolotowCocktails, true);
        return;
    }
    isMolotowCocktailReloading = true;
    if (molotowCocktailTemplate && molotowCocktailSpawnPoint) {
        engine::GameObject* bottle =
            engine().instantiate(*molotowCocktailTemplate, molotowCocktailSpawnPoint->transform().position(), transform().rotation());
        bottle->setActive(true);
        if (auto* body = bottle->getComponent<engine::Rigidbody2D>()) {
            body->addForce(transform().up() * molotowCocktailSpeed, engine::ForceMode::Impulse);
        }
        engine().destroy(bottle, molotowCocktailLife);
    }
    p.GrenadeCount -= 1;
    startRoutine(MolotowCocktailReloadingHandler());
}

engine::Routine PlayerMovement::MolotowCocktailReloadingHandler() {
    co_await engine::seconds(1);
    isMolotowCocktailReloading = false;
}

void PlayerMovement::faceFromPointTowards(Vec2 point) {
    Vec3 s = transform().position();
    // Takes the angle from the point back to the soldier and adds 90. With him at (0, 0) and the
    // point at (1, 0), atan2(0, -1) is 180, so he turns to 270 degrees and his up axis points
    // right, at the point.
    transform().setRotation(std::atan2(s.y - point.y, s.x - point.x) * engine::degreesPerRadian + 90);
}

// Marks the aimed spot, turns the soldier to it and fires once. The mark appears even when
// shootBullet then refuses for heat or lack of rounds.
void PlayerMovement::spawnCrosshair() {
    engine::Log::info("spawnCrosshair called");
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) {
        engine::Log::error("spawnCrosshair: the scene has no camera");
        return;
    }
    const engine::Input& input = engine().input();
    Vec3 point;
    if (input.pointerPlaced()) {
        const Vec2 screen = input.pointerPosition();
        point = camera->screenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
    } else {
        // No mouse and no finger on the field yet: nothing to aim at but straight ahead.
        const Vec2 ahead = transform().position().xy() + transform().up() * aimAheadDistance;
        // From (2, 1) and facing up, the point is (2, 4), so the turn below leaves his facing as
        // it was. The depth is set to the near plane, as for a pointer.
        point = {ahead.x, ahead.y, camera->transform().position().z + camera->nearClipPlane};
    }
    engine::GameObject* mark = nullptr;
    if (CrossHair) {
        mark = engine().instantiate(*CrossHair, point, CrossHair->transform().rotation());
        mark->setActive(true);
    }
    // Has to come before shootBullet, which takes both the bullet's rotation and its push from the
    // current facing.
    faceFromPointTowards(point.xy());
    shootBullet();
    if (mark) engine().destroy(mark, 1);
}

void PlayerMovement::addScores(int scores) { player().CurrentScore += scores; }

// Opens a short alert window: the soldier managers react when a trigger tagged NearNPACollider
// reaches them. Each call starts its own 0.2 second timer, so the next shot may have to switch the
// object on again.
void PlayerMovement::checkNearNPACollider() {
    if (!NearNPACollider) return;
    NearNPACollider->setActive(true);
    startRoutine(setNearNPAColliderOff());
}

engine::Routine PlayerMovement::setNearNPAColliderOff() {
    co_await engine::seconds(0.2);
    // The handle is tested again because the object may have gone during the wait.
    if (NearNPACollider) NearNPACollider->setActive(false);
}

// Passing true puts the body to sleep, takes the collider away and starts the blinking. Passing
// false only clears the flag: the collider stays off and the blinking goes on. A second call with
// true would add another blink timer.
void PlayerMovement::SetIsDead(bool val) {
    IsDead = val;
    if (!val) return;
    if (rb2d) {
        rb2d->sleep();
        rb2d->setKinematic(false);
    }
    if (auto* collider = getComponent<engine::CircleCollider2D>()) collider->setEnabled(false);
    // Each call flips the sprite, so at 0.2 s apart a full blink takes 0.4 s.
    invokeRepeating([this] { FlashPlayer(); }, 0, 0.2);
}

void PlayerMovement::FlashPlayer() {
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(!sprite->enabled());
}

// Acts on the tag of the touched object, first match only. Pickups change the shared ZamPlayer,
// explosions empty his health, and the remaining tags set a flag or are just logged.
void PlayerMovement::onCollisionEnter(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.other.get();
    if (!other) return;
    ZamPlayer& p = player();
    const std::string& tag = other->tag();
    if (tag == ZamTags::Magazine) {
        engine().destroy(other);
        show(infoTextOutOfAmmo, false);
        p.MagazineCount += 1;
        AudioManager::PlayMusic(EnumAudioId::SwitchClick);
        addScores(Constants::SCORES_MAGAZINE_TAKEN);
        // A magazine counts twice: it adds a spare and also fills the gun. With 3 rounds and 1
        // spare he ends with a full gun and 2 spares.
        p.BulletCount = Utils::getMagazineBulletCount(p.CurrentWeapon);
    } else if (tag == ZamTags::RedCrossParcel) {
        // A soldier whose health already ran out this frame is dead, even
        // before the HUD notices; a parcel must not bring him back.
        if (p.Health >= Constants::MAX_HEALTH_PLAYER || p.Health < 1) return;
        // Reached only by a living, wounded soldier. At full health the parcel is left lying, to
        // be taken later.
        engine().destroy(other);
        p.Health = Constants::MAX_HEALTH_PLAYER;
        AudioManager::PlayMusic(EnumAudioId::PickupHealth1);
        addScores(Constants::SCORES_REDCROSSPARCEL_TAKEN);
    } else if (tag == ZamTags::GrenadeBox) {
        engine().destroy(other);
        p.GrenadeCount += 2;
        addScores(Constants::SCORES_GRENADEBOX_TAKEN);
        AudioManager::PlayMusic(EnumAudioId::BonusBeep);
        show(infoTextOutOfMolotowCocktails, false);
    } else if (tag == ZamTags::TankAmmoExplosion) {
        AudioManager::PlayMusic(EnumAudioId::BulletHitPlayer);
        p.DeathReason = EnumDeathReason::TankFire;
        p.Health = 0;
    } else if (tag == ZamTags::CannonAmmoExplosion) {
        AudioManager::PlayMusic(EnumAudioId::BulletHitPlayer);
        p.DeathReason = EnumDeathReason::Artillery;
        // Only health and reason change here; IsDead is set through SetIsDead, and until then he
        // can still move and fire.
        p.Health = 0;
    } else if (tag == ZamTags::General) {
        MySingleton::Instance()->CommanderCollided = true;
    } else if (tag == ZamTags::Plane) {
        MySingleton::Instance()->PlaneCollided = true;
    } else if (tag == ZamTags::EnemySoldier) {
        engine::Log::info("Player touched an enemy soldier");
    } else if (tag == ZamTags::Tank) {
        engine::Log::info("Player touched a tank");
    } else {
        engine::Log::info("Player touched " + tag);
    }
}

void PlayerMovement::onTriggerEnter(const engine::Collision2D& trigger) {
    if (trigger.other && trigger.other->compareTag(ZamTags::EnemySoldier)) {
        engine::Log::info("Enemy soldier in the player's trigger area");
    }
}

}  // namespace game
