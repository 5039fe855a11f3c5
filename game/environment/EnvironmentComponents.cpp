#include "game/environment/EnvironmentComponents.h"

#include "engine/reflect/Registry.h"


void registerEnvironmentComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();

}
