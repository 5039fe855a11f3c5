#include "game/missions/MissionComponents.h"

#include "engine/reflect/Registry.h"


void registerMissionComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();

}
