#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Put on a canvas to make its graphics hit by pointers and touches; a canvas
// without one only draws (and lets the ray through).
class GraphicRaycaster : public Component {
public:
    // Appends the hits of this canvas under `screenPoint`, top-most first:
    // raycast targets whose hit rect holds the point, leaving out subtrees of
    // a canvas group that does not block raycasts.
    void raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
};

}  // namespace engine
