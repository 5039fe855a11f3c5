#pragma once
#include "engine/core/Component.h"

namespace game {

// Turns the soldier toward every touch on the open field on a phone (never
// toward a finger on a control or the HUD), toward a right click elsewhere,
// and, while a pad's aiming stick is pushed, the way it points.
class AimHelper : public engine::Component {
public:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void aimAt(engine::Vec2 screen);
    void aimWithStick();

    engine::Handle<engine::GameObject> player;
};

}  // namespace game
