#pragma once

namespace engine {

// Makes Rigidbody2D, CircleCollider2D and BoxCollider2D known to scene files.
void registerPhysicsComponents();

}  // namespace engine
