#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit {
    Handle<Collider2D> collider;
    Vec2 point;
    float distance = 0;  // from the ray's origin
    Vec2 normal;         // of the surface hit
};

}  // namespace engine
