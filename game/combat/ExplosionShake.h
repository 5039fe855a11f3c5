#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Shakes the camera when its explosion goes off, harder the nearer it is
// (see CameraShake). Goes on explosion templates; changes nothing else.
class ExplosionShake : public engine::Component {
public:
    float strength = 1;  // 0 to 1, at the camera itself
    float reach = 12;    // world units; farther explosions do not shake

    static void describe(engine::Fields<ExplosionShake>& f);

    void awake() override;
};

}  // namespace game
