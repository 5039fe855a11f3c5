#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

// Lines up some of its object's children side by side, `spacing` apart and
// centred across its rect, leaving out the inactive ones: a row of buttons
// stays centred when one of them is hidden. Each item keeps its width and its
// place up and down from its own RectTransform; the row decides only where it
// sits across. Children that are not items are laid out as usual.
class RowLayout : public Component {
public:
    std::vector<Handle<GameObject>> items;  // children of this object, left to right
    float spacing = 0;                      // canvas units

    // The left edge of `child` in a parent laid out at `parent` (screen
    // pixels, `scale` of them a canvas unit); none for a child the row does
    // not place (not an item, or inactive).
    std::optional<float> leftOf(const GameObject& child, const Rect& parent, float scale) const;

    static void describe(Fields<RowLayout>& f);
};

}  // namespace engine
