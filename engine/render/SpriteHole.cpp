/*
 * Describes the hole's fields and passes the radius through its range check before it is drawn
 * with.
 */
#include "engine/render/SpriteHole.h"

namespace engine {

void SpriteHole::describe(Fields<SpriteHole>& f) {
    f("target", &SpriteHole::target);
    f("radius", &SpriteHole::radius, radiusRange);
    f("sprite", &SpriteHole::sprite);
}

float SpriteHole::drawnRadius() const { return guard_(radius, radiusRange, gameObject(), "SpriteHole.radius"); }

}  // namespace engine
