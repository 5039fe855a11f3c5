#include "game/hud/HudComponents.h"

#include "engine/reflect/Registry.h"


void registerHudComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();

}
