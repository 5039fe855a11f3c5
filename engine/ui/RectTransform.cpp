/*
 * Works out where a UI object lies on the screen by walking up its parents to the nearest canvas,
 * or to the screen when there is none, and placing each rect inside the one above on the way back
 * down. Nothing is stored, so each query sees the current anchors and parents.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RowLayout.h"

namespace engine {

namespace {
struct Placed {
    Rect rect;
    float scale;
};

// Across, an item of its parent's row goes where the row puts it.
float leftInRow(const GameObject& object, const Rect& placed, const Rect& parent, float scale) {
    const RowLayout* row = object.parent() ? object.parent()->getComponent<RowLayout>() : nullptr;
    if (!row || !row->enabled()) return placed.x;
    return row->leftOf(object, parent, scale).value_or(placed.x);
}

Placed place(const GameObject& object) {
    // A canvas ends the climb and sets the scale for what lies below it.
    if (const Canvas* canvas = object.getComponent<Canvas>()) return {canvas->rect(), canvas->scaleFactor()};
    Placed parent = object.parent() ? place(*object.parent()) : Placed{Screen::of(object).rect(), 1.0f};
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        Rect placed = rt->placeIn(parent.rect, parent.scale);
        placed.x = leftInRow(object, placed, parent.rect, parent.scale);
        parent.rect = placed;
    }
    return parent;
}
}  // namespace

// For a parent 800 wide at x 0, scale 2, with anchors and pivot at 0.5 and a sizeDelta of 100, the
// width is 200, the pivot lands at 400 and the left edge at 300. Only sizeDelta and
// anchoredPosition are scaled, as the parent is already in screen pixels.
Rect RectTransform::placeIn(const Rect& parent, float scale) const {
    const Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const Vec2 size{hi.x - lo.x + sizeDelta.x * scale, hi.y - lo.y + sizeDelta.y * scale};
    const Vec2 reference{lo.x + pivot.x * (hi.x - lo.x), lo.y + pivot.y * (hi.y - lo.y)};
    const Vec2 pivotAt = reference + anchoredPosition * scale;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::screenRect() const { return place(gameObject()).rect; }

Rect RectTransform::rectOf(const GameObject& object) { return place(object).rect; }

void RectTransform::describe(Fields<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("pivot", &RectTransform::pivot);
    f("anchoredPosition", &RectTransform::anchoredPosition);
    f("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
