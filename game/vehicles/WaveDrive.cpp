/*
 * Keeps no state: the turn rate follows from the time passed in, and a step goes along the old
 * `up()` before the heading turns.
 */
#include "game/vehicles/WaveDrive.h"

#include <cmath>

namespace game {

float WaveDrive::turnRate(float height, float speed, float frequency, int phaseMultiplier, double t) {
    return height * std::sin(frequency * static_cast<float>(phaseMultiplier) + speed * static_cast<float>(t));
}

void WaveDrive::drive(engine::Transform& vehicle, float direction, float turnRate, float dt) {
    vehicle.setPosition(vehicle.position() + engine::Vec3(vehicle.up() * (direction * dt)));
    vehicle.rotate(turnRate * dt);
}

}  // namespace game
