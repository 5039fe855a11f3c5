#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Drives its object's Rigidbody2D by the "Horizontal" and "Vertical" axes (the
// keyboard, a pad's stick or the on-screen joystick) at up to `speed` units a
// second, and turns the object the way it goes; the body meets what is in its
// way. Standing still keeps the last heading.
class AxisMover : public Component {
public:
    float speed = 3;        // units a second at a full deflection
    float artHeading = 90;  // where the sprite faces at rotation 0, degrees counter-clockwise from +x

    void fixedUpdate() override;

    static void describe(Fields<AxisMover>& f);
};

}  // namespace engine
