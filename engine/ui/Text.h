#pragma once
#include <string>

#include "engine/reflect/EnumTable.h"
#include "engine/reflect/Fields.h"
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

    static void describe(Fields<Text>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;
};

}  // namespace engine
