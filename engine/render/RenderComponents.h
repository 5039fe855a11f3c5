#pragma once

namespace engine {

// Registers SpriteRenderer, SpriteAnimation, Camera and SpriteHole with the global registry.
void registerRenderComponents();

}  // namespace engine
