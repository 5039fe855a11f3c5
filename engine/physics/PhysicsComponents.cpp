/*
 * Enters the physics components in the global registry, each under a string equal to its class
 * name; scene files name components by these strings, so changing one cuts off files using it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/Registry.h"
#include "engine/physics/AxisMover.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void registerPhysicsComponents() {
    Registry& registry = Registry::global();
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<AxisMover>("AxisMover");
}

}  // namespace engine
