/*
 * Places a graphic by its RectTransform, skips painting at zero group alpha and mixes its colours.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Graphic::drawRect() const { return RectTransform::rectOf(gameObject()); }

void Graphic::paint(Painter& painter, float groupAlpha) const {
    if (groupAlpha > 0) draw(painter, drawRect(), groupAlpha);
}

Color Graphic::shade(Color c, float alpha) const {
    // Alphas 1, 0.5 and 0.5 under a group alpha of 0.8 give 0.2.
    const float a = std::clamp(c.a * color.a * tint_.a * alpha, 0.0f, 1.0f);
    return {c.r * color.r * tint_.r, c.g * color.g * tint_.g, c.b * color.b * tint_.b, a};
}

}  // namespace engine
