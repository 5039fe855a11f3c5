/*
 * Declares a component whose tunable values are named in describe, whose scene handles are found
 * in awake, and whose engine callbacks lead to the movement, weapon and pickup code. The static
 * flags are shared by all instances and can be read without one, so awake has to reset them.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace game {

// The player soldier: moves and turns under the joystick, fires the rifle or
// the submachine gun, throws Molotov cocktails, takes pickups, and dies.
class PlayerMovement : public engine::Component {
public:
    // Game time in seconds that must have passed before automatic fire shoots again.
    float nextFire = 0;
    // True while the submachine gun's trigger is held; the rifle does not use it.
    static inline bool shootNow = false;
    // Seconds between automatic shots: 0.1 allows at most ten a second.
    float fireRate = 0.1f;
    engine::Handle<engine::Rigidbody2D> rb2d;
    engine::Handle<engine::AudioSource> audioSrc;
    engine::Handle<engine::GameObject> bulletTemplate;
    engine::Handle<engine::GameObject> bulletSpawnPoint;
    engine::Handle<engine::GameObject> muzzleFlash;
    float bulletLife = 0.65f;
    // An impulse, so the resulting speed also depends on the bullet's mass.
    float bulletSpeed = 19;
    static inline bool isGunReloading = false;
    engine::Handle<engine::GameObject> molotowCocktailTemplate;
    engine::Handle<engine::GameObject> molotowCocktailSpawnPoint;
    static inline bool isMolotowCocktailReloading = false;
    float molotowCocktailSpeed = 9;
    float molotowCocktailLife = 0.9f;
    engine::Handle<engine::GameObject> infoTextReload;
    engine::Handle<engine::GameObject> infoTextOutOfAmmo;
    engine::Handle<engine::GameObject> infoTextOutOfMolotowCocktails;
    // Scaled by a further 0.8 when the velocity is set.
    float speedMultiplier = 7;
    engine::Handle<engine::GameObject> NearNPACollider;
    // Set it through SetIsDead; writing it directly skips the collider and the blinking.
    bool IsDead = false;
    engine::Handle<engine::GameObject> CrossHair;

    static void describe(engine::Fields<PlayerMovement>& f);

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(const engine::Collision2D& trigger) override;

    void handleMovement();
    void checkNearNPACollider();
    void SetIsDead(bool val);
    void FlashPlayer();

    void shootBullet();
    void shootMolotowCocktail();
    void reloadGun();
    void spawnCrosshair();
    void addScores(int scores);

private:
    engine::Routine setNearNPAColliderOff();
    engine::Routine WeaponReloadingHandler();
    engine::Routine MolotowCocktailReloadingHandler();
    void handleWeaponInput();
    void faceFromPointTowards(engine::Vec2 point);
    static void show(const engine::Handle<engine::GameObject>& notice, bool visible);
};

}  // namespace game
