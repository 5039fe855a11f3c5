#include "game/combat/CombatComponents.h"

#include "engine/reflect/Registry.h"
#include "game/combat/BaseManager.h"

void registerCombatComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<BaseManager>("BaseManager");
}
