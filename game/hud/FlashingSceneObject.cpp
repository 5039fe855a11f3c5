#include "game/hud/FlashingSceneObject.h"

#include "engine/core/GameObject.h"

namespace game {

// A repeating call, unlike a routine, goes on while the object is inactive.
void FlashingSceneObject::start() {
    invokeRepeating([this] { FlashLabel(); }, 0, interval);
}

void FlashingSceneObject::FlashLabel() { gameObject().setActive(!gameObject().activeSelf()); }

}  // namespace game
