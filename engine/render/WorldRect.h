#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle of the world (y up), from its lower-left to its
// upper-right corner.
struct WorldRect {
    Vec2 min;
    Vec2 max;

    // Rectangles that only touch along an edge do not overlap.
    bool overlaps(const WorldRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

}  // namespace engine
