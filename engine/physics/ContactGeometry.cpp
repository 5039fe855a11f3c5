/*
 * Works out one world point and a normal from the first fixture to the second. One overload
 * averages the points of a ready manifold; the other computes a manifold from the shapes and their
 * present transforms and passes it on to the first. Both fall back to the shapes' centres when
 * there are no points.
 */
#include "engine/physics/ContactGeometry.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Box2DInterop.h"

namespace engine {
namespace {

b2Vec2 centreOf(const b2Fixture& f) {
    b2AABB box;
    // The middle of the world-space bounding box is exact for a circle, but need not be a
    // polygon's centroid.
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    return box.GetCenter();
}

// Shapes overlapping deeply may have no manifold: fall back to the line between their centres.
ContactGeometry betweenCentres(const b2Fixture& a, const b2Fixture& b) {
    b2Vec2 ca = centreOf(a);
    b2Vec2 cb = centreOf(b);
    b2Vec2 d = cb - ca;
    // With both centres in one place Normalize() changes nothing, and the normal stays (0, 0).
    d.Normalize();
    return {fromB2(0.5f * (ca + cb)), fromB2(d)};
}

}  // namespace

ContactGeometry contactGeometry(const b2WorldManifold& manifold, int pointCount, const b2Fixture& a, const b2Fixture& b) {
    if (pointCount <= 0) return betweenCentres(a, b);
    b2Vec2 sum(0, 0);
    // Only the first pointCount entries count; (0, 0) and (2, 0) average to (1, 0).
    for (int i = 0; i < pointCount; ++i) sum += manifold.points[i];
    return {fromB2((1.0f / static_cast<float>(pointCount)) * sum), fromB2(manifold.normal)};
}

ContactGeometry contactGeometry(const b2Fixture& a, const b2Fixture& b) {
    const b2Shape* sa = a.GetShape();
    const b2Shape* sb = b.GetShape();
    const b2Transform& xa = a.GetBody()->GetTransform();
    const b2Transform& xb = b.GetBody()->GetTransform();
    // Whatever is not a circle is cast to a polygon below, so a new kind of shape needs its own
    // branch here.
    const bool circleA = sa->GetType() == b2Shape::e_circle;
    const bool circleB = sb->GetType() == b2Shape::e_circle;
    b2Manifold m;
    m.pointCount = 0;
    // Box2D's collide functions want the polygon first; `swapped` undoes that.
    bool swapped = false;
    if (circleA && circleB) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
    } else if (!circleA && circleB) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
    } else if (circleA) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sb), xb, static_cast<const b2CircleShape*>(sa), xa);
        swapped = true;
    } else {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2PolygonShape*>(sb), xb);
    }
    if (m.pointCount == 0) return betweenCentres(a, b);
    b2WorldManifold world;
    if (swapped) {
        // The manifold was made with b's shape first, so transforms and radii must go in that
        // order too. The normal then runs from b to a and is turned round.
        world.Initialize(&m, xb, sb->m_radius, xa, sa->m_radius);
        world.normal = -world.normal;
    } else {
        world.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    }
    return contactGeometry(world, m.pointCount, a, b);
}

}  // namespace engine
