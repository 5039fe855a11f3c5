#pragma once
#include "engine/core/EnumTable.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Which edge a bar fills from.
// clang-format off
#define BAR_DIRECTION_VALUES(value) \
    value(LeftToRight, 0)           \
    value(RightToLeft, 1)           \
    value(TopToBottom, 2)           \
    value(BottomToTop, 3)
// clang-format on
ENGINE_ENUM(BarDirection, int, BAR_DIRECTION_VALUES)

// A bar widget (health, reload): the background over the whole rect and the
// fill over the fraction value / maxValue, clamped to [0, 1]. Both colours
// are tinted by the graphic's colour.
class Bar : public Graphic {
public:
    float value = 1;
    float maxValue = 1;
    Color fillColor{0.3f, 0.85f, 0.35f, 1};
    Color backgroundColor{0, 0, 0, 0.5f};
    BarDirection direction = BarDirection::LeftToRight;

    // In [0, 1]; 0 when maxValue is not positive.
    float fraction() const;
    Rect fillRect(const Rect& rect) const;

    static void describe(Fields<Bar>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;
};

}  // namespace engine
