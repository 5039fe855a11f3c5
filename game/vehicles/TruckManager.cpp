/*
 * While `IsMoving` holds, each update turns the clock's time into a turn rate and passes it with
 * the frame's length to WaveDrive, which moves the transform.
 */
#include "game/vehicles/TruckManager.h"

#include "engine/runtime/Engine.h"
#include "game/vehicles/WaveDrive.h"

namespace game {

void TruckManager::describe(engine::Fields<TruckManager>& f) { f("IsMoving", &TruckManager::IsMoving); }

void TruckManager::update() {
    if (!IsMoving) return;
    const engine::Time& time = engine().time();
    WaveDrive::drive(transform(), direction, WaveDrive::turnRate(tankWaveHeight, tankWaveSpeed, tankWaveFrequency, tankI, time.time()),
                     time.deltaTime());
}

}  // namespace game
