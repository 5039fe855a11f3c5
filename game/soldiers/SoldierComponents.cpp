#include "game/soldiers/SoldierComponents.h"

#include "engine/reflect/Registry.h"
#include "game/soldiers/SoldierBase.h"

void registerSoldierComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<SoldierBase>("SoldierBase");
}
