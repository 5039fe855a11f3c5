#include "game/core/Constants.h"

#include "engine/runtime/Engine.h"

bool Constants::CHEAT_MODE_ON() {
    engine::Engine* e = engine::Engine::current();
    return e != nullptr && e->app().isEditor();
}
