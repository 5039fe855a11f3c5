#pragma once
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A development probe: a left click names the body under the pointer in the
// log and gives it a small push up. (Not the engine's on-screen control of
// the same name in engine/ui.)
class TouchControl : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
};

}  // namespace game
