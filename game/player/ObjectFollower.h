#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps its object turned so that its right side points at the player.
class ObjectFollower : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Handle<engine::GameObject> player;
    engine::Vec3 v_diff;
    float atan2 = 0;  // radians
};

}  // namespace game
