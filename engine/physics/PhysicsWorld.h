#pragma once
#include <optional>
#include <vector>

#include <box2d/b2_world.h>

#include "engine/core/Math.h"
#include "engine/physics/ColliderLayers.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/KinematicContacts.h"
#include "engine/physics/LoneKinematicBodies.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider2D;
class PhysicsBody;
class Scene;

// The Box2D world of one scene, without gravity, and the bodies in it.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    // Lets go of every body first; their components then find no world.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() const { return scene_; }
    b2World& world() { return world_; }

    // Sync from transforms, Box2D's step (without the lone kinematic bodies), write back, then the engine's own contacts.
    void step(float dt);
    // Hands over the contacts of the last step; `out` must be empty and becomes the next step's list.
    void takeContacts(std::vector<ContactEvent>& out);
    // Bodies whose object now belongs to another scene.
    void collectStrays(std::vector<PhysicsBody*>& out) const;

    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float length, unsigned layerMask) const;
    Collider2D* overlapPoint(Vec2 point, unsigned layerMask) const;

    // Bookkeeping of PhysicsBody.
    void add(PhysicsBody& body);
    void remove(PhysicsBody& body);
    void collidersChanged() { layers_.changed(); }
    KinematicContacts& kinematicContacts() { return kinematic_; }

private:
    std::optional<RaycastHit> raycastEach(const std::vector<Collider2D*>& colliders, Vec2 origin, Vec2 end, float length,
                                          unsigned layerMask) const;

    Scene& scene_;
    std::vector<ContactEvent> contacts_;
    ContactRecorder recorder_{contacts_};
    KinematicContacts kinematic_;
    LoneKinematicBodies lone_;
    std::vector<PhysicsBody*> bodies_;
    mutable ColliderLayers layers_;
    b2World world_{b2Vec2(0, 0)};  // last member: goes first, while the rest still stands
};

}  // namespace engine
