/*
 * Registers the four soldier components with the engine's global registry, each under a text name
 * equal to its class name, the shared base class included.
 */
#include "game/soldiers/SoldierComponents.h"

#include "engine/core/Registry.h"
#include "game/soldiers/EnemyManager.h"
#include "game/soldiers/FriendManager.h"
#include "game/soldiers/SoldierBase.h"
#include "game/soldiers/Spawner.h"

namespace game {

void registerSoldierComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<SoldierBase>("SoldierBase");
    r.add<FriendManager>("FriendManager");
    r.add<Spawner>("Spawner");
    r.add<EnemyManager>("EnemyManager");
}

}  // namespace game
