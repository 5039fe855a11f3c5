/*
 * Adds the render component types to the one global registry, each under a string equal to its
 * class name; the string is separate and does not follow a renamed class.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteHole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTrail.h"

namespace engine {

void registerRenderComponents() {
    Registry& r = Registry::global();
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<SpriteAnimation>("SpriteAnimation");
    r.add<Camera>("Camera");
    r.add<SpriteHole>("SpriteHole");
    r.add<SpriteTrail>("SpriteTrail");
}

}  // namespace engine
