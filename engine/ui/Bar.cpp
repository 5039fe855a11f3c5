/*
 * Turns a value and its maximum into a fraction and paints that share of the rect over a full
 * background.
 */
#include "engine/ui/Bar.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace engine {

float Bar::fraction() const {
    // Written as a negation so that a NaN maximum gives 0 as well.
    if (!(maxValue > 0)) return 0;
    return std::clamp(value / maxValue, 0.0f, 1.0f);
}

Rect Bar::fillRect(const Rect& rect) const {
    const float f = fraction();
    switch (direction) {
        case BarDirection::LeftToRight: return {rect.x, rect.y, rect.w * f, rect.h};
        // The left edge moves so that the right one stays put: x 100, width 200 and a quarter full
        // give x 250, width 50.
        case BarDirection::RightToLeft: return {rect.x + rect.w * (1 - f), rect.y, rect.w * f, rect.h};
        case BarDirection::TopToBottom: return {rect.x, rect.y, rect.w, rect.h * f};
        case BarDirection::BottomToTop: return {rect.x, rect.y + rect.h * (1 - f), rect.w, rect.h * f};
    }
    return rect;
}

void Bar::draw(Painter& painter, const Rect& rect, float alpha) const {
    painter.fillRect(rect, shade(backgroundColor, alpha));
    // An empty bar paints no fill at all.
    if (fraction() > 0) painter.fillRect(fillRect(rect), shade(fillColor, alpha));
}

void Bar::describe(Fields<Bar>& f) {
    describeGraphic(f);
    f("value", &Bar::value);
    f("maxValue", &Bar::maxValue);
    f("fillColor", &Bar::fillColor);
    f("backgroundColor", &Bar::backgroundColor);
    f("direction", &Bar::direction);
}

}  // namespace engine
