#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex polygon of 3 to 8 corners (Box2D's limit), in the object's own
// axes and scaled with it; a wall that is no box. The corners may go round
// either way. A file giving anything else is refused; corners set at run time
// that make no convex polygon are logged and the shape is left out.
class PolygonCollider2D : public Collider2D {
public:
    static constexpr std::size_t maxPoints = 8;

    std::vector<Vec2> points;

    static void describe(Fields<PolygonCollider2D>& f);
    // Whether `corners` make a convex polygon of some area, each corner a turn the same way.
    static bool isConvex(const std::vector<Vec2>& corners);

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) override;
    Vec2 extent() const override { return {}; }
    bool shapeOutdated() const override { return points != built_; }

private:
    std::vector<Vec2> built_;  // the corners of the shape in the world
};

}  // namespace engine
