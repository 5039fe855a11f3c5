#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Scenery that drives: rolls straight ahead at one unit per second with a
// slight weave of its heading, in step with every other truck. No weapons,
// no sound, no contacts.
class TruckManager : public engine::Component {
public:
    const int tankI = 35;
    const float direction = 1;
    bool IsMoving = true;
    const float tankWaveHeight = 1;
    const float tankWaveSpeed = 1;
    const float tankWaveFrequency = 1;

    static void describe(engine::Fields<TruckManager>& f);

    void update() override;
};

}  // namespace game
