/*
 * Asks the current engine whether it runs in the editor; no engine means false.
 */
#include "game/core/Constants.h"

#include "engine/runtime/Engine.h"

namespace game {

bool Constants::CHEAT_MODE_ON() {
    engine::Engine* e = engine::Engine::current();
    return e != nullptr && e->app().isEditor();
}

}  // namespace game
