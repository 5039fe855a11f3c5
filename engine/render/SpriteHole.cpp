#include "engine/render/SpriteHole.h"

namespace engine {

void SpriteHole::describe(Fields<SpriteHole>& f) {
    f("target", &SpriteHole::target);
    f("radius", &SpriteHole::radius);
    f("sprite", &SpriteHole::sprite);
}

}  // namespace engine
