#pragma once
#include "engine/core/Component.h"

namespace game {

// Makes its own object blink: hidden and shown in turn every interval of
// game time, starting at once. Put it on a notice's label rather than on the
// notice itself, so that whoever hides the notice is not undone by the blinking.
class FlashingSceneObject : public engine::Component {
public:
    void start() override;

private:
    void FlashLabel();

    float interval = 0.5f;
};

}  // namespace game
