#pragma once
#include <string>

#include "engine/core/EnumTable.h"
#include "engine/core/Fields.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"

namespace engine {

const EnumTable& describeEnum(TextAlign);

// One line of text in the rect, vertically centred.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 28;  // canvas units
    TextAlign alignment = TextAlign::Left;
    bool bold = false;
    // A line wider than the rect is drawn smaller, down to half the size,
    // rather than running out of its panel (texts that change, translations).
    bool shrinkToFit = false;

    // SDL_ttf opens a font of this many pixels (times the canvas's scale);
    // far larger ones cost its glyph caches more memory than a phone has.
    static constexpr NumberRange fontSizeRange{0, 1000};

    static void describe(Fields<Text>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;

private:
    mutable RangeGuard guard_;  // its reports are bookkeeping, not state
};

}  // namespace engine
