/*
 * Approximates a ring by stacking horizontal rectangles whose widths follow the circles at each
 * strip's middle.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float stripHeight = 3;

// Half the chord at distance dy from the centre, by Pythagoras; 0 outside the circle.
float halfWidth(float radius, float dy) { return dy < radius ? std::sqrt(radius * radius - dy * dy) : 0; }

}  // namespace

void Painter::fillRing(Vec2 center, float outer, float inner, Color color) {
    if (outer <= 0) return;
    // An outer radius of 10 gives ceil(20 / 3) = 7 strips, each 20 / 7 high, so they fill the
    // height exactly.
    const int strips = std::max(1, static_cast<int>(std::ceil(2 * outer / stripHeight)));
    const float h = 2 * outer / static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        const float top = center.y - outer + h * static_cast<float>(i);
        const float dy = std::fabs(top + h / 2 - center.y);
        const float out = halfWidth(outer, dy);
        const float in = halfWidth(inner, dy);
        if (in <= 0) {
            fillRect({center.x - out, top, 2 * out, h}, color);
        } else if (out > in) {
            fillRect({center.x - out, top, out - in, h}, color);
            fillRect({center.x + in, top, out - in, h}, color);
        }
    }
}

}  // namespace engine
