#include "game/player/PlayerComponents.h"

#include "engine/reflect/Registry.h"
#include "game/player/PlayerMovement.h"

void registerPlayerComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<PlayerMovement>("PlayerMovement");
}
