/*
 * Works out where a control is drawn and touched, and tracks the one pointer that holds it. The
 * pointer handlers compare each event with the id in holder_ and hand what passes to the subclass
 * through pressed, dragged and released.
 */
#include "engine/ui/TouchControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Moves `r` inside `bounds` without resizing it (top left wins when it cannot fit).
Rect keepInside(Rect r, const Rect& bounds) {
    r.x = std::max(bounds.x, std::min(r.x, bounds.x + bounds.w - r.w));
    r.y = std::max(bounds.y, std::min(r.y, bounds.y + bounds.h - r.h));
    return r;
}

void growTo(float& at, float& size, float least) {
    if (size >= least) return;
    at -= (least - size) / 2;
    size = least;
}
}  // namespace

// Semi-transparent so the battlefield shows through.
TouchControl::TouchControl() { color = {1, 1, 1, 0.4f}; }

Rect TouchControl::drawRect() const {
    const Rect laid = RectTransform::rectOf(gameObject());
    const Canvas* canvas = Canvas::of(gameObject());
    return canvas ? keepInside(laid, canvas->rect()) : laid;
}

Rect TouchControl::hitRect() const {
    const Rect r = drawRect();
    const float pad = std::max(0.0f, touchPadding) * Canvas::scaleOf(gameObject());
    Rect hit{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
    // A picture 40 wide at scale 1 with the default padding comes to 72, so growTo moves x left by
    // 12 and widens it to 96, still centred.
    growTo(hit.x, hit.w, minTouchSize);
    growTo(hit.y, hit.h, minTouchSize);
    return hit;
}

void TouchControl::onPointerDown(const PointerEvent& event) {
    if (holder_) return;
    holder_ = event.pointerId;
    pressed(event.screenPosition);
}

void TouchControl::onPointerDrag(const PointerEvent& event) {
    if (holder_ == event.pointerId) dragged(event.screenPosition);
}

void TouchControl::onPointerUp(const PointerEvent& event) {
    if (holder_ == event.pointerId) release();
}

void TouchControl::onDisable() {
    // UiSystem skips disabled components when the up comes, so without this the hold would outlast
    // it and block later downs.
    if (holder_) release();
}

void TouchControl::release() {
    // Cleared first, so isHeld() is already false inside released().
    holder_.reset();
    released();
}

}  // namespace engine
