/*
 * Turns a list of corners into a Box2D polygon fixture. The same convexity test runs twice: on
 * corners read from a file, where a failure is an error, and on the corners once scaled, turned
 * and placed, where a failure leaves only a speck.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// Twice the signed area of triangle abc, positive when c lies left of a to b: (0,0), (2,0), (0,1)
// gives 2, and (0,-1) as c gives -2.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

void checkPoints(const Json& j) {
    if (!j.is_array() || j.size() < 3 || j.size() > PolygonCollider2D::maxPoints) detail::expected("a list of 3 to 8 corners [x, y]", j);
    std::vector<Vec2> corners;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& p = j[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) detail::expected("corners [x, y]", j);
        try {
            detail::checkRange(p, Transform::positionRange);
        } catch (FieldError& e) {
            // The range check knows only the pair, so the corner's index goes in front: "/1" in
            // corner 2 becomes "/2/1".
            e.where = "/" + std::to_string(i) + e.where;
            throw;
        }
        corners.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    if (!PolygonCollider2D::isConvex(corners)) detail::expected("the corners of a convex polygon", j);
}

}  // namespace

void PolygonCollider2D::describe(Fields<PolygonCollider2D>& f) {
    describeCollider(f);
    f("points", &PolygonCollider2D::points, &checkPoints);
}

bool PolygonCollider2D::isConvex(const std::vector<Vec2>& corners) {
    const std::size_t n = corners.size();
    if (n < 3 || n > maxPoints) return false;
    // Every other corner strictly on one and the same side of every edge:
    // convex, simple, and no three corners in a line.
    float side = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % n];
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n) continue;
            const float c = cross(a, b, corners[k]);
            // Repeated corners give 0 and end here too, so side, once set, is never 0 again.
            if (!std::isfinite(c) || std::abs(c) < b2_linearSlop * b2_linearSlop) return false;
            if (side == 0) side = c;
            // A bow tie (0,0), (1,1), (1,0), (0,1) fails on its first edge, with -1 and then 1.
            if ((c > 0) != (side > 0)) return false;
        }
    }
    return true;
}

b2Fixture* PolygonCollider2D::createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) {
    // Noted even if the corners are refused below, so shapeOutdated() stays false until points
    // change again.
    built_ = points;
    const float c = std::cos(at.angle), s = std::sin(at.angle);
    std::vector<Vec2> placed;
    b2Vec2 corners[maxPoints];
    for (const Vec2 p : points) {
        if (placed.size() == maxPoints) break;
        // Scale first, then turn: (1,0) at scale (2,1) and a quarter turn lands at (0,2) from the
        // centre.
        const Vec2 scaled{p.x * at.scale.x, p.y * at.scale.y};
        placed.push_back(at.centre + Vec2{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c});
    }
    b2PolygonShape polygon;
    if (isConvex(placed)) {
        for (std::size_t i = 0; i < placed.size(); ++i) corners[i] = toB2(placed[i]);
        polygon.Set(corners, static_cast<int32>(placed.size()));
    } else {
        // Corners set at run time (or scaled to nothing): Box2D would make a
        // unit box of them; a speck at the centre pushes nothing instead.
        Log::error("'" + gameObject().name() +
                   "': PolygonCollider2D.points make no convex polygon of 3 to 8 corners; the shape is left out");
        polygon.SetAsBox(b2_linearSlop, b2_linearSlop, toB2(at.centre), 0);
    }
    b2FixtureDef withShape = def;
    // CreateFixture clones the shape, so a local polygon will do.
    withShape.shape = &polygon;
    return body.CreateFixture(&withShape);
}

}  // namespace engine
