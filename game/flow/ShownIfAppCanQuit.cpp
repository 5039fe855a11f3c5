/*
 * Deactivates its own object on awake when the application's settings say it cannot quit.
 */
#include "game/flow/ShownIfAppCanQuit.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

namespace game {

void ShownIfAppCanQuit::awake() {
    if (!engine().app().canQuit) gameObject().setActive(false);
}

}  // namespace game
