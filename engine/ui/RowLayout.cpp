/*
 * Finds one item's left edge by summing the widths and gaps of the whole row, then centring that
 * total.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<float> RowLayout::leftOf(const GameObject& child, const Rect& parent, float scale) const {
    float total = 0;
    float before = 0;
    int shown = 0;
    bool found = false;
    for (const Handle<GameObject>& item : items) {
        const GameObject* o = item.get();
        const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
        if (!rt || !o->activeSelf() || o->parent() != &gameObject()) continue;
        const float gap = shown > 0 ? spacing * scale : 0;
        if (o == &child) {
            found = true;
            before = total + gap;
        }
        // placeIn gives the width without asking the row; screenRect would call back into leftOf
        // without end.
        total += gap + rt->placeIn(parent, scale).w;
        ++shown;
    }
    if (!found) return std::nullopt;
    // Widths 100 and 60 with a gap of 20 in a 300 parent start at 60 and 180.
    return parent.x + (parent.w - total) / 2 + before;
}

void RowLayout::describe(Fields<RowLayout>& f) {
    f("items", &RowLayout::items);
    f("spacing", &RowLayout::spacing);
}

}  // namespace engine
