/*
 * Draws a line of text at its font size times the canvas scale, shrunk on request to fit its rect.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

const EnumTable& describeEnum(TextAlign) {
    // Built on the first call and kept, so the returned reference stays valid.
    static const EnumTable table{"TextAlign",
                                 {{"Left", static_cast<int>(TextAlign::Left)},
                                  {"Center", static_cast<int>(TextAlign::Center)},
                                  {"Right", static_cast<int>(TextAlign::Right)}}};
    return table;
}

void Text::draw(Painter& painter, const Rect& rect, float alpha) const {
    if (text.empty()) return;
    float size = guard_(fontSize * Canvas::scaleOf(gameObject()), fontSizeRange, gameObject(), "Text.fontSize times the canvas scale");
    if (shrinkToFit) {
        // Bold takes one pixel more, for the shifted second pass below.
        const float width = painter.measureText(text, size).x + (bold ? 1.0f : 0.0f);
        if (width > rect.w && width > 0) size *= std::max(rect.w / width, 0.5f);
    }
    const Color c = shade(alpha);
    painter.drawText(text, rect, size, c, alignment);
    // The painter has one weight; a second pass a pixel over thickens the strokes.
    if (bold) painter.drawText(text, {rect.x + 1, rect.y, rect.w, rect.h}, size, c, alignment);
}

void Text::describe(Fields<Text>& f) {
    describeGraphic(f);
    f("text", &Text::text);
    f("fontSize", &Text::fontSize, fontSizeRange);
    f("alignment", &Text::alignment);
    f("bold", &Text::bold);
    f("shrinkToFit", &Text::shrinkToFit);
}

}  // namespace engine
