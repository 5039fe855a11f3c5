#pragma once
#include <optional>

#include "engine/physics/RaycastHit.h"
#include "game/combat/BaseManager.h"

namespace game {

// An enemy tank: rolls along its facing on a random sine-wave heading, sways
// its turret, backs away from obstacles, flattens trees and runs over
// soldiers and pickups, leaves track marks (its tracks' SpriteTrail) and hums while in view. A machine
// gun in the hull fires at whoever stands straight ahead; the main gun fires
// a shell every few seconds wherever the turret points. Only a burning bottle
// destroys it: it explodes 4 s later, smokes, and its ammunition goes off.
class TankManager : public BaseManager {
public:
    engine::Handle<engine::GameObject> CannonShell;
    engine::Handle<engine::GameObject> CannonShellSpawnPoint;
    engine::Handle<engine::GameObject> CannonShellExplosion;
    engine::Handle<engine::GameObject> ExthaustSmoke;
    engine::Handle<engine::GameObject> FireEffectOnMolotowCocktailHit;
    engine::Handle<engine::GameObject> GroundMarkAfterExplosion;
    engine::Handle<engine::GameObject> AmmoExplosion;
    engine::Handle<engine::GameObject> LeftFootStep;
    engine::Handle<engine::GameObject> RightFootStep;
    const float cannonBulletSpeed = 12;
    bool towerRotating = true;
    engine::Handle<engine::GameObject> Tower;
    engine::Handle<engine::GameObject> TowerDestroyed;
    engine::Handle<engine::GameObject> TankDestroyedSmoke;
    engine::Handle<engine::GameObject> TankDestroyedExplosion;
    float waveHeight = 0;  // drawn at start-up
    const float waveSpeed = 0.5f;
    const float waveFrequency = 3;
    const int tankI = 35;
    const int i = 35;
    float direction = 1;
    bool IsMoving = true;
    bool holdFire = false;  // a training target: it drives but its guns never fire
    engine::Handle<engine::GameObject> TreeFallen;
    engine::Handle<engine::GameObject> bulletTemplate;
    engine::Handle<engine::GameObject> bulletSpawnPoint;
    const float bulletLife = 2;
    const float bulletSpeed = 15;
    const float fireRate = 0.5f;
    float nextFire = 0;
    const int lineOfSightLength = 20;
    std::optional<engine::RaycastHit> hit;
    unsigned layerMask = 0;
    engine::Handle<engine::GameObject> MiniMapIndicator;
    float tankWaveHeight = 1;
    float tankWaveSpeed = 1;
    float tankWaveFrequency = 1;

    static void describe(engine::Fields<TankManager>& f);

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    void shootBullet();
    // Dooms the tank: it explodes 4 s later.
    void DestroyTank();

private:
    void generateNewRandomMovementVariables();
    void setTankSound(bool enabled);
    void checkMachineGunSight();
    void stopTrackMarks();
    // Clones a template where the tank's parts are and switches the copy on.
    engine::GameObject* place(const engine::GameObject& original, engine::Vec3 position, float rotation);

    engine::Routine shootCannonShells();
    engine::Routine ExplodeCannonShell(engine::Handle<engine::GameObject> shell);
    engine::Routine startTankExplosion();
    engine::Routine startSmoke();
};

}  // namespace game
