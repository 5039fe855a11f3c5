/*
 * Collects the canvas's graphics under a point by walking them in drawing order, then flips the
 * result.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void GraphicRaycaster::raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    const Canvas* canvas = getComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    // Marks where this canvas's hits begin, so earlier results in `out` keep their order.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    int depth = 0;
    canvas->visitGraphics([&](Graphic& g, const CanvasGroup::State& groups) {
        if (g.raycastTarget && groups.blocksRaycasts && g.hitRect().contains(screenPoint)) {
            out.push_back({&g, &g.gameObject(), canvas->sortingOrder, depth});
        }
        // Counts graphics that were not hit too, so depth is the place in drawing order.
        ++depth;
    });
    // Later in drawing order is on top.
    std::reverse(out.begin() + first, out.end());
}

}  // namespace engine
