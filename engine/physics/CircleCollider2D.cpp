/*
 * Turns a circle's radius and its placement into a Box2D fixture, and lists the radius as a field
 * within extentRange.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Box2DInterop.h"

namespace engine {

void CircleCollider2D::describe(Fields<CircleCollider2D>& f) {
    describeCollider(f);
    f("radius", &CircleCollider2D::radius, extentRange);
}

b2Fixture* CircleCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) {
    b2CircleShape circle;
    circle.m_p = toB2(at.centre);
    // A circle cannot stretch, so the larger axis scale counts: radius 0.5 at scale (2, 3) gives
    // 1.5.
    circle.m_radius = handedExtent(radius * std::max(at.scale.x, at.scale.y));
    b2FixtureDef withShape = def;
    withShape.shape = &circle;
    return body.CreateFixture(&withShape);
}

}  // namespace engine
