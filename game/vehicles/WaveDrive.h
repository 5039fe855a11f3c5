#pragma once
#include "engine/core/Transform.h"

namespace game {

// The slow sine-wave swing that tanks, their turrets and trucks share: no
// path, only a heading that sways from side to side as time goes on.
class WaveDrive {
public:
    // height × sin(frequency × phaseMultiplier + speed × t), in degrees per second.
    static float turnRate(float height, float speed, float frequency, int phaseMultiplier, double t);
    // Rolls the vehicle `direction × dt` units along its facing, then turns it
    // by `turnRate × dt` degrees. Sets the transform directly; no rigid body is pushed.
    static void drive(engine::Transform& vehicle, float direction, float turnRate, float dt);
};

}  // namespace game
