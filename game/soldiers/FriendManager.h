#pragma once
#include <optional>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/soldiers/SoldierBase.h"

namespace game {

// A computer-driven comrade: alternates short pauses in a random direction
// with dashes toward the player, shoots enemy soldiers it sees straight
// ahead, holds fire while the player or another friend is in its line of
// fire, turns toward shots it hears and turns about when it bumps into something.
class FriendManager : public SoldierBase {
public:
    engine::Handle<engine::GameObject> bulletTemplate;
    engine::Handle<engine::GameObject> bulletSpawnPoint;
    float bulletLife = 1.5f;
    float bulletSpeed = 15;
    float movingSpeed = 1;
    std::optional<engine::RaycastHit> hit;
    std::optional<engine::RaycastHit> hitRight;
    std::optional<engine::RaycastHit> hitLeft;
    unsigned layerMask = 0;
    int lineOfSightLength = 10;
    std::vector<std::optional<engine::RaycastHit>> hitList;
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> targetEnemy;

    static void describe(engine::Fields<FriendManager>& f);

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    void onTriggerEnter(const engine::Collision2D& trigger) override;

    void shootBullet();
    void SetIsDead();
    void rotateTowardsPlayer();
    void SetRandomFriendState();
    void setRandomMovingSpeed();

private:
    void faceTowards(engine::Vec3 point);
    void takeBehaviourStep(float now);
    void lookOut(float now);
};

}  // namespace game
