#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over the rect, or without one a filled rectangle.
class Image : public Graphic {
public:
    std::string sprite;  // content/sprites/<name>.svg; empty: a plain rectangle
    bool preserveAspect = false;
    // Width over height of the sprite's picture, kept when preserveAspect is on.
    float aspect = 1;

    // The part of `rect` the picture covers: all of it, or the largest centred
    // part of the picture's shape.
    Rect fitted(const Rect& rect) const;

    static void describe(Fields<Image>& f);

protected:
    void draw(Painter& painter, const Rect& rect, float alpha) const override;
};

}  // namespace engine
