#pragma once
#include "engine/core/Math.h"

class b2Fixture;
struct b2WorldManifold;

namespace engine {

// Where two fixtures touch: a world point and the normal from the first to the second.
struct ContactGeometry {
    Vec2 point;
    Vec2 normal;
};

// From a contact's manifold with `pointCount` points (the mean point).
ContactGeometry contactGeometry(const b2WorldManifold& manifold, int pointCount, const b2Fixture& a, const b2Fixture& b);
// Worked out from the shapes, for contacts Box2D keeps no manifold of
// (sensors, and the pairs the engine finds itself).
ContactGeometry contactGeometry(const b2Fixture& a, const b2Fixture& b);

}  // namespace engine
