#include "game/hud/FpsCounter.h"

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

namespace game {

void FpsCounter::start() { objectToUpdateFPS = getComponent<engine::Text>(); }

void FpsCounter::update() {
    const float frame = engine().time().unscaledDeltaTime();
    // A frame of no duration has no rate; the label keeps the last one.
    if (!objectToUpdateFPS || !(frame > 0)) return;
    objectToUpdateFPS->text = "FPS=" + std::to_string(static_cast<long long>(1.0f / frame));
}

}  // namespace game
