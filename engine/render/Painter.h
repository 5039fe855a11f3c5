#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Screen-space drawing, in game screen pixels (the reference resolution,
// origin top left, y down). The window backend implements it; the UI and the
// on-screen controls draw through it and never see SDL.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // A sprite from content/sprites/<name>.svg stretched over `rect`, turned
    // clockwise on screen by `rotationDegrees` about the rectangle's centre.
    virtual void drawSprite(std::string_view sprite, const Rect& rect, float rotationDegrees, Color color) = 0;
    // One line of text, vertically centred in `rect`.
    virtual void drawText(std::string_view text, const Rect& rect, float fontSize, Color color, TextAlign align) = 0;
    virtual Vec2 measureText(std::string_view text, float fontSize) = 0;
    // A filled ring, a disc when `inner` is 0. This one builds it from thin
    // horizontal strips, so a painter needs nothing but rectangles; a backend
    // that can draw triangles gives it smooth edges.
    virtual void fillRing(Vec2 center, float outer, float inner, Color color);
};

}  // namespace engine
