/*
 * Each fixed step turns the two input axes into a velocity for the body, leaving the change of
 * position to the physics.
 */
#include "engine/physics/AxisMover.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace engine {

void AxisMover::describe(Fields<AxisMover>& f) {
    f("speed", &AxisMover::speed);
    f("artHeading", &AxisMover::artHeading);
}

void AxisMover::fixedUpdate() {
    auto* body = getComponent<Rigidbody2D>();
    if (!body) {
        Log::warning(gameObject().path() + ": AxisMover has no Rigidbody2D to move");
        // Disabling itself keeps the warning from repeating every step.
        setEnabled(false);
        return;
    }
    Vec2 course{engine().input().axis("Horizontal"), engine().input().axis("Vertical")};
    // Right and up keys together give (1, 1), about 1.41 long, which is scaled to about (0.71,
    // 0.71).
    const float length = std::hypot(course.x, course.y);
    // A stick pushed into a corner goes no faster than one pushed straight.
    if (length > 1) course = {course.x / length, course.y / length};
    body->setVelocity({course.x * speed, course.y * speed});
    // Straight up is 90 degrees, so with artHeading at 90 the rotation is 0.
    if (length > 0) transform().setRotation(std::atan2(course.y, course.x) * degreesPerRadian - artHeading);
}

}  // namespace engine
