#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"

namespace engine {

// Opens a round window in its object's sprite around `target` (a pool of
// light in a night layer, say). The window backend draws the sprite with a
// square of 2 x `radius` round the target left out, and `sprite` over that
// square in the sprite's own colour: a picture that is opaque at its rim and
// fades to clear at its middle, so the layer thins smoothly towards the
// target. Only an unturned sprite gets the window; headless nothing is drawn.
class SpriteHole : public Component {
public:
    Handle<GameObject> target;
    float radius = 3;  // world units
    std::string sprite;

    static constexpr NumberRange radiusRange{0, 1e4f};
    // The radius the window backend draws with, in radiusRange.
    float drawnRadius() const;

    static void describe(Fields<SpriteHole>& f);

private:
    mutable RangeGuard guard_;  // its reports are bookkeeping, not state
};

}  // namespace engine
