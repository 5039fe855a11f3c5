#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Engine.h"

namespace engine {

class Collider2D;
class Component;
class PhysicsBody;
class PhysicsWorld;

// The physics of the game: one Box2D world per scene, stepped at each fixed
// step, with the step's contacts handed to components afterwards. Units are
// world units (metres); angles are degrees here and radians inside Box2D.
// Install it with engine.addSystem<Physics2D>(engine).
class Physics2D : public EngineSystem {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    // The engine's physics, for game code; throws GameError when it has none.
    static Physics2D& of(const Component& component);

    void physicsStep(float dt) override;
    void sceneUnloading(Scene& scene) override;

    // A layer's index in the project's list; logs an error and gives -1 for an unknown name.
    int layerIndex(std::string_view name) const;
    // A query mask of the named layers; an unknown name adds nothing.
    unsigned maskFromNames(std::initializer_list<std::string_view> names) const;

    // Queries over the active scene. The nearest shape the ray enters within
    // `length` (triggers too; a shape holding the origin is not entered). A ray
    // Box2D cannot take (not finite, or too short for floats) finds nothing.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float length, unsigned layerMask = ~0u) const;
    Collider2D* overlapPoint(Vec2 point, unsigned layerMask = ~0u) const;

    // The world of a scene, made on first use.
    PhysicsWorld& worldFor(Scene& scene);

private:
    PhysicsWorld* findWorld(const Scene& scene) const;
    void dropStaleWorlds();
    void rehome(PhysicsWorld& from);

    Engine& engine_;
    std::vector<std::unique_ptr<PhysicsWorld>> worlds_;
    std::vector<ContactEvent> delivering_;  // kept between steps for its capacity
    std::vector<PhysicsBody*> strays_;
};

}  // namespace engine
