#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class GraphicRaycaster;
}

namespace game {

// On the HUD's aiming canvas: a touch (on Android) or a left click
// (elsewhere, iPhone included) on one of the canvas's graphics turns the
// soldier toward that point.
class CheckClicks : public engine::Component {
public:
    void awake() override;
    void update() override;

private:
    std::vector<engine::RaycastResult> hitsAt(engine::Vec2 screen) const;
    void touches();
    void mouse();

    engine::Handle<engine::GraphicRaycaster> raycaster;
    engine::Handle<engine::GameObject> player;
};

}  // namespace game
