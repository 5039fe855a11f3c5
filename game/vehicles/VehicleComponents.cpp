#include "game/vehicles/VehicleComponents.h"

#include "engine/reflect/Registry.h"


void registerVehicleComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();

}
