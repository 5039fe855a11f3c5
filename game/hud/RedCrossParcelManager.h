#pragma once
#include "engine/core/Component.h"

namespace engine {
class BoxCollider2D;
}  // namespace engine

namespace game {

// On a health parcel: its collider is on only while the player is hurt, so a
// player at full health walks over it and leaves it for later.
class RedCrossParcelManager : public engine::Component {
public:
    void start() override;
    void update() override;

private:
    engine::Handle<engine::BoxCollider2D> boxCollider2D;
};

}  // namespace game
