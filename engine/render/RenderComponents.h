#pragma once

namespace engine {

// Registers SpriteRenderer, SpriteAnimation and Camera with the global registry.
void registerRenderComponents();

}  // namespace engine
