#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One graphic under a screen point.
struct RaycastResult {
    Handle<Graphic> graphic;
    Handle<GameObject> gameObject;
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // its place in the canvas's drawing order, 0 first
};

}  // namespace engine
