/*
 * Draws a sprite, or a plain tinted rectangle when none is named, with the picture centred in its
 * rect when its shape is to be kept.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"

namespace engine {

Rect Image::fitted(const Rect& rect) const {
    if (!preserveAspect || aspect <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // A rect wider than the picture keeps its height: 200 by 100 at aspect 1 gives a width of 100,
    // moved right by 50.
    if (rect.w / rect.h > aspect) {
        const float w = rect.h * aspect;
        return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
    }
    const float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

void Image::draw(Painter& painter, const Rect& rect, float alpha) const {
    if (sprite.empty()) {
        painter.fillRect(rect, shade(alpha));
    } else {
        painter.drawSprite(sprite, fitted(rect), 0, shade(alpha));
    }
}

void Image::describe(Fields<Image>& f) {
    describeGraphic(f);
    f("sprite", &Image::sprite);
    f("preserveAspect", &Image::preserveAspect);
    f("aspect", &Image::aspect);
}

}  // namespace engine
