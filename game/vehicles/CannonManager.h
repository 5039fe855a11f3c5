#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/combat/BaseManager.h"

namespace game {

// A field cannon: fires a shell straight along its facing every 3 to 6
// seconds for as long as its soldier is there. Each shell explodes where it
// is after a random flight, leaving a short-lived blast area and a scorch
// mark. The cannon counts as destroyed once its soldier is dead or gone.
class CannonManager : public BaseManager {
public:
    engine::Handle<engine::GameObject> CannonShell;               // template; needs a rigid body and a sprite renderer
    engine::Handle<engine::GameObject> CannonMuzzleFlash;         // template; may be absent
    engine::Handle<engine::GameObject> ExplosionAfter;            // template; its circle collider is the blast area
    engine::Handle<engine::GameObject> CannonShellSpawnPoint;     // muzzle
    engine::Handle<engine::GameObject> GroundMarkAfterExplosion;  // template; may be absent
    engine::Handle<engine::GameObject> CannonShooter;             // the soldier at the gun
    float bulletSpeed = 11;                                       // impulse given to each shell
    engine::Handle<engine::GameObject> MiniMapIndicator;          // may be absent

    static void describe(engine::Fields<CannonManager>& f);

    void start() override;

    // Out of action for good: the marker goes and the flag is set.
    void SetCannonDestroyed();

private:
    // Every 10 s: a cannon whose soldier vanished without dying is out of action too.
    void ValidityChecker();
    engine::Routine shootCannonShells();
    engine::Routine ExplodeCannonShell(engine::Handle<engine::GameObject> shell, float flightTime);
    void fireShell();
};

}  // namespace game
