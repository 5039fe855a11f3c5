#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

// The rectangle of a UI object inside its parent's rectangle. Anchors are
// fractions of the parent rect ((0, 0) top left, (1, 1) bottom right); when
// anchorMin and anchorMax differ on an axis the rect stretches with the
// parent on that axis and sizeDelta is added to the anchored span. The pivot
// is the rect's own point (same fractions) placed at anchoredPosition from
// the anchors' reference point. Pixels are canvas units: reference-resolution
// pixels, scaled by the canvas. An item of its parent's RowLayout is placed
// across by the row.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // In game screen pixels, laid out from the parent rect or canvas.
    Rect screenRect() const;
    // This rect placed inside `parent` (screen pixels), with canvas units of `scale` screen pixels.
    Rect placeIn(const Rect& parent, float scale) const;

    // The rect of any object: a canvas's own rect, else its RectTransform's;
    // an object without one fills its parent (or the screen at the top).
    static Rect rectOf(const GameObject& object);

    static void describe(Fields<RectTransform>& f);
};

}  // namespace engine
