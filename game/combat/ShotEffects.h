#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The look of a shot: a flash at the muzzle as it leaves and a spark where it
// strikes. It goes on the bullet or shell template, so every gun that fires
// one shows both; what the hit does stays with the bullet.
class ShotEffects : public engine::Component {
public:
    engine::Handle<engine::GameObject> muzzleFlash;  // template; may be absent
    engine::Handle<engine::GameObject> hitSpark;     // template; may be absent
    float flashLife = 0.08f;                         // seconds
    float sparkLife = 0.25f;                         // seconds

    static void describe(engine::Fields<ShotEffects>& f);

    // At the clone's creation, while it still sits on the muzzle.
    void awake() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;

private:
    void show(const engine::GameObject& effect, engine::Vec2 at, float life);

    bool sparked = false;  // one spark a shot, even if it glances off several things
};

}  // namespace game
