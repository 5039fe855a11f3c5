#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line of the world: every origin + direction * t for t >= 0.
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 pointAt(float t) const { return origin + direction * t; }
};

}  // namespace engine
