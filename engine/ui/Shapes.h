#pragma once
#include "engine/core/Math.h"

namespace engine {

class Painter;

// A filled ring (a disc when `inner` is 0) built from thin horizontal strips,
// so round controls need nothing from the painter but rectangles.
void fillRing(Painter& painter, Vec2 center, float outer, float inner, Color color);

}  // namespace engine
