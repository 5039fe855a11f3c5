#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RangeGuard.h"

class b2Body;
class b2Fixture;
struct b2BodyDef;
struct b2Vec2;

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// One Box2D body and the object whose transform it follows: a rigidbody's
// body, or the static body of a collider without a rigidbody. The component
// owns it; the world lists it for the transform sync. Whichever of the two
// goes first lets go of the other, so neither order leaves a dangling pointer.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody, const b2BodyDef& def);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body* body() const { return body_; }  // null once the world has gone
    GameObject& object() const { return object_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    void colliderAdded(Collider2D& collider);
    // Destroys the collider's fixture.
    void colliderRemoved(Collider2D& collider, b2Fixture& fixture);
    // Destroys a collider's fixture that it rebuilds at once.
    void fixtureReplaced(b2Fixture& fixture);
    void setEnabled(bool enabled);
    void typeChanged();
    // The rigidbody's mass, spread over the fixtures' shapes.
    void updateMass();

    // Before the step: changed settings of the rigidbody and the colliders,
    // and a teleport to where the object was moved since the last sync.
    void beforeStep();
    // After the step: the simulated pose back into the transform.
    void afterStep();
    // Rebuilds the body with its fixtures and motion in the world of the scene the object went to.
    void moveTo(PhysicsWorld& world);

    // For the contacts the world finds itself (pairs without a dynamic body).
    bool needsContactCheck = false;
    bool movedByTransform = false;
    // For the bodies kept out of a step (LoneKinematicBodies): whether it was
    // still when its last step began, and whether it sits out this one.
    bool stillAtLastStep = false;
    bool setAside = false;

private:
    friend class PhysicsWorld;
    void worldGone();
    // The object's world pose as Box2D may take it: in the transform's ranges.
    b2Vec2 handedPosition();
    float handedAngle();
    void followTransform();
    void rememberPose();
    void wakeDynamicNeighbours() const;
    void forgetContacts() const;

    PhysicsWorld* world_;
    GameObject& object_;
    Rigidbody2D* rigidbody_;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Vec2 lastPosition_;
    float lastRotation_ = 0;
    std::size_t slot_ = 0;  // index in the world's list
    RangeGuard guard_;
};

}  // namespace engine
