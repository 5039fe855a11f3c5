/*
 * Puts four components into the global registry, each under a text name equal to its class name,
 * so all four headers are needed here.
 */
#include "game/vehicles/VehicleComponents.h"

#include "engine/core/Registry.h"
#include "game/vehicles/CannonManager.h"
#include "game/vehicles/MaximManager.h"
#include "game/vehicles/TankManager.h"
#include "game/vehicles/TruckManager.h"

namespace game {

void registerVehicleComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<TankManager>("TankManager");
    r.add<TruckManager>("TruckManager");
    r.add<CannonManager>("CannonManager");
    r.add<MaximManager>("MaximManager");
}

}  // namespace game
