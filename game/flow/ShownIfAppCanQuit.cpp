#include "game/flow/ShownIfAppCanQuit.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"

void ShownIfAppCanQuit::awake() {
    if (!engine().app().canQuit) gameObject().setActive(false);
}
