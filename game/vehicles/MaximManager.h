#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/combat/BaseManager.h"

namespace game {

// A Maxim machine-gun nest: fires one burst of 1 to 9 bullets along its own
// facing whenever its gunner asks, one burst at a time; it never turns. It
// counts as destroyed once the gunner is dead or gone.
class MaximManager : public BaseManager {
public:
    engine::Handle<engine::GameObject> bulletTemplate;
    engine::Handle<engine::GameObject> bulletSpawnPoint;
    float bulletLife = 1.5f;  // seconds
    float bulletSpeed = 15;   // impulse
    engine::Handle<engine::GameObject> MaximGunner;
    engine::Handle<engine::GameObject> MiniMapIndicator;  // may be absent

    static void describe(engine::Fields<MaximManager>& f);

    void start() override;
    void onDisable() override;

    // Starts a burst unless one is under way; calls during a burst are dropped, not queued.
    void shootNow();
    // Out of action for good: the marker goes and the flag is set.
    void SetMaximDestroyed();

private:
    // Every 10 s: a nest whose gunner vanished without dying is out of action too.
    void ValidityChecker();
    engine::Routine burst();
    void shootOneBullet();

    bool isShooting = false;  // a burst is under way
};

}  // namespace game
