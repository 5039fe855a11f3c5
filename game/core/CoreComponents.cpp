/*
 * Registers the core scene components by name, including EnumSceneWeatherClass, which has no
 * behaviour but is still a component.
 */
#include "game/core/CoreComponents.h"

#include "engine/core/Registry.h"
#include "game/core/EnumSceneWeatherClass.h"
#include "game/core/MySingleton.h"

namespace game {

void registerCoreComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<MySingleton>("MySingleton");
    r.add<EnumSceneWeatherClass>("EnumSceneWeatherClass");
}

}  // namespace game
