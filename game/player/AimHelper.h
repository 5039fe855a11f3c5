#pragma once
#include "engine/core/Component.h"

// Turns the soldier toward every touch on the open field on a phone (never
// toward a finger on a control or the HUD), and toward a right click elsewhere.
class AimHelper : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    void aimAt(engine::Vec2 screen);

    engine::Handle<engine::GameObject> player;
};
