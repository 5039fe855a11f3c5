#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

class CannonManager;
class MaximManager;

// One enemy soldier of any role: a private who walks and shoots at the player
// and friends it sees, a general or spy who walks but never shoots, the man
// at a field cannon, and the gunner and loader of a Maxim nest. The role
// decides which parts of the behaviour run; a dying crewman releases his gun.
class EnemyManager : public SoldierBase {
public:
    engine::Handle<engine::GameObject> bulletTemplate;
    engine::Handle<engine::GameObject> bulletSpawnPoint;
    float bulletLife = 1.5f;     // seconds
    float bulletSpeed = 15;      // impulse
    int lineOfSightLength = 10;  // scene units; drawn anew at start-up
    float movingSpeed = 1;       // units per second; drawn anew at start-up
    engine::Handle<engine::GameObject> EnemySpriteRenderer;
    engine::Handle<engine::GameObject> CannonShooterSpriteRenderer;
    engine::Handle<engine::GameObject> GeneralSpriteRenderer;
    engine::Handle<CannonManager> cannonManager;
    engine::Handle<game::MaximManager> MaximManager;

    static void describe(engine::Fields<EnemyManager>& f);

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(const engine::Collision2D& trigger) override;

    void shootBullet();
    // Marks the soldier dead and releases the gun he served.
    void SetIsDead();

private:
    bool looksOut() const;
    // A player or friend in a counted ray: fire (or have the nest fire) and alert the neighbours.
    void reactToSighting();

    Sighting hit;
    Sighting hitRight;
    Sighting hitLeft;
    unsigned layerMask = 0;
    std::vector<Sighting> hitList;
    engine::Handle<engine::GameObject> player;
};

}  // namespace game
