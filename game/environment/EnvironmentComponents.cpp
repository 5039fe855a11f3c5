/*
 * Enters the night, snow and snowfall components in the global registry by name; a new environment
 * component needs its own line here.
 */
#include "game/environment/EnvironmentComponents.h"

#include "engine/core/Registry.h"
#include "game/environment/NightManager.h"
#include "game/environment/SnowManager.h"
#include "game/environment/SnowfallEffect.h"

namespace game {

void registerEnvironmentComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<NightManager>("NightManager");
    r.add<SnowManager>("SnowManager");
    r.add<SnowfallEffect>("SnowfallEffect");
}

}  // namespace game
