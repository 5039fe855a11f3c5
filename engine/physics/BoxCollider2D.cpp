/*
 * Builds a Box2D box fixture from the collider's size and its placement on the body, adding only
 * the shape to a copy of the definition it is given.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Box2DInterop.h"

namespace engine {

void BoxCollider2D::describe(Fields<BoxCollider2D>& f) {
    describeCollider(f);
    f("size", &BoxCollider2D::size, extentRange);
}

b2Fixture* BoxCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) {
    // SetAsBox takes half extents: a size of 2 at scale 3 passes 3 to handedExtent.
    const float halfWidth = handedExtent(std::abs(size.x) * at.scale.x / 2);
    const float halfHeight = handedExtent(std::abs(size.y) * at.scale.y / 2);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight, toB2(at.centre), at.angle);
    b2FixtureDef withShape = def;
    withShape.shape = &box;
    // Box2D clones the shape, so the local box need not outlive this call.
    return body.CreateFixture(&withShape);
}

}  // namespace engine
