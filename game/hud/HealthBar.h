#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A world-space bar made of a child "Bar" scaled along x, whose child
// "BarSprite" carries the colour.
class HealthBar : public engine::Component {
public:
    void awake() override;

    void SetSize(float sizeNormalized);
    void SetColor(engine::Color color);

private:
    engine::Handle<engine::GameObject> bar;
};

}  // namespace game
