#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// A shape's mass at density 1, its centre, and its inertia about that centre
// rather than the body's origin: worked out on a copy moved to the origin, as
// far from it a float would lose a small shape's inertia next to the share of
// its distance.
b2MassData centredMass(const b2Shape& shape) {
    b2MassData placed;
    shape.ComputeMass(&placed, 1);
    b2MassData centred;
    if (shape.GetType() == b2Shape::e_circle) {
        b2CircleShape circle = static_cast<const b2CircleShape&>(shape);
        circle.m_p.SetZero();
        circle.ComputeMass(&centred, 1);
    } else {
        b2PolygonShape polygon = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < polygon.m_count; ++i) polygon.m_vertices[i] -= placed.center;
        polygon.m_centroid -= placed.center;
        polygon.ComputeMass(&centred, 1);
    }
    centred.center = placed.center;
    return centred;
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody, const b2BodyDef& def)
    : world_(&world), object_(object), rigidbody_(rigidbody) {
    b2BodyDef at = def;
    at.position = handedPosition();
    at.angle = handedAngle();
    at.userData.pointer = bodyTag(this);
    body_ = world.world().CreateBody(&at);
    world.add(*this);
    rememberPose();
}

PhysicsBody::~PhysicsBody() {
    if (!world_) return;
    // Their fixtures go with the body.
    for (Collider2D* c : colliders_) c->bodyGone();
    forgetContacts();
    world_->world().DestroyBody(body_);
    world_->remove(*this);
}

void PhysicsBody::worldGone() {
    for (Collider2D* c : colliders_) c->bodyGone();
    colliders_.clear();
    body_ = nullptr;
    world_ = nullptr;
}

void PhysicsBody::colliderAdded(Collider2D& collider) {
    colliders_.push_back(&collider);
    world_->collidersChanged();
    needsContactCheck = true;
    updateMass();
}

void PhysicsBody::colliderRemoved(Collider2D& collider, b2Fixture& fixture) {
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &collider));
    world_->collidersChanged();
    world_->kinematicContacts().forget(fixture);
    body_->DestroyFixture(&fixture);
    updateMass();
}

void PhysicsBody::fixtureReplaced(b2Fixture& fixture) {
    world_->kinematicContacts().forget(fixture);
    body_->DestroyFixture(&fixture);
    needsContactCheck = true;
}

void PhysicsBody::setEnabled(bool enabled) {
    if (!body_ || body_->IsEnabled() == enabled) return;
    if (enabled) {
        // Back where its object is now, before its shapes enter the broad phase.
        followTransform();
    } else {
        forgetContacts();
    }
    body_->SetEnabled(enabled);
    needsContactCheck = enabled;
}

void PhysicsBody::typeChanged() {
    // Box2D starts its own contacts afresh on a type change; so do we.
    forgetContacts();
    needsContactCheck = true;
    stillAtLastStep = false;
}

void PhysicsBody::updateMass() {
    if (!body_ || !rigidbody_ || body_->GetType() != b2_dynamicBody) return;
    // The fixtures carry no density, so Box2D never sums the mass itself: it
    // does so in floats about the body's origin, and gives up on a small shape
    // far from it. Here the set mass is spread over the shapes' areas, keeping
    // the centre and the shape of the inertia.
    double area = 0;
    double centreX = 0;
    double centreY = 0;
    std::vector<b2MassData> shapes;
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        shapes.push_back(centredMass(*f->GetShape()));
        const b2MassData& m = shapes.back();
        area += m.mass;
        centreX += static_cast<double>(m.mass) * m.center.x;
        centreY += static_cast<double>(m.mass) * m.center.y;
    }
    const float set = rigidbody_->handedMass();
    b2MassData data;
    if (!(area > 0)) {
        // No shapes: a point mass on the origin, one unit unless one is set.
        data.mass = set > 0 ? set : 1;
        data.center.SetZero();
        data.I = 0;
        body_->SetMassData(&data);
        return;
    }
    centreX /= area;
    centreY /= area;
    double inertia = 0;  // about the centre of mass, at density 1
    for (const b2MassData& m : shapes) {
        const double dx = m.center.x - centreX;
        const double dy = m.center.y - centreY;
        inertia += m.I + m.mass * (dx * dx + dy * dy);
    }
    const double mass = set > 0 ? set : area;
    data.mass = static_cast<float>(mass);
    data.center = b2Vec2(static_cast<float>(centreX), static_cast<float>(centreY));
    // Box2D takes the inertia about the origin and subtracts the centre's
    // share again in floats; what is left must stay above 0.
    const float share = data.mass * b2Dot(data.center, data.center);
    data.I = share + static_cast<float>(inertia * (mass / area));
    while (!(data.I - share > 0) && std::isfinite(data.I)) data.I = std::nextafter(data.I, std::numeric_limits<float>::infinity());
    body_->SetMassData(&data);
}

void PhysicsBody::beforeStep() {
    if (rigidbody_) rigidbody_->applyChangedSettings();
    for (Collider2D* c : colliders_) c->rebuildIfChanged();
    if (body_->IsEnabled()) followTransform();
}

b2Vec2 PhysicsBody::handedPosition() {
    return toB2(guard_(object_.transform().position().xy(), Transform::positionRange, object_, "position"));
}

float PhysicsBody::handedAngle() {
    return guard_(object_.transform().rotation(), Transform::rotationRange, object_, "rotation") / degreesPerRadian;
}

void PhysicsBody::followTransform() {
    const Transform& t = object_.transform();
    const Vec2 position = t.position().xy();
    const float rotation = t.rotation();
    if (position == lastPosition_ && rotation == lastRotation_) return;
    lastPosition_ = position;
    lastRotation_ = rotation;
    body_->SetTransform(handedPosition(), handedAngle());
    body_->SetAwake(true);
    movedByTransform = true;
    needsContactCheck = true;
    if (body_->GetType() == b2_staticBody) wakeDynamicNeighbours();
}

void PhysicsBody::afterStep() {
    if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
    const Vec2 position = fromB2(body_->GetPosition());
    const float rotation = body_->GetAngle() * degreesPerRadian;
    // A body that just fell asleep still made its last small move.
    if (!body_->IsAwake() && position == lastPosition_ && rotation == lastRotation_) return;
    Transform& t = object_.transform();
    t.setPosition({position.x, position.y, t.position().z});
    t.setRotation(rotation);
    rememberPose();
}

void PhysicsBody::moveTo(PhysicsWorld& target) {
    b2BodyDef def;
    def.type = body_->GetType();
    def.position = body_->GetPosition();
    def.angle = body_->GetAngle();
    def.linearVelocity = body_->GetLinearVelocity();
    def.angularVelocity = body_->GetAngularVelocity();
    def.linearDamping = body_->GetLinearDamping();
    def.angularDamping = body_->GetAngularDamping();
    def.allowSleep = body_->IsSleepingAllowed();
    def.awake = body_->IsAwake();
    def.fixedRotation = body_->IsFixedRotation();
    def.bullet = body_->IsBullet();
    def.enabled = body_->IsEnabled();
    def.gravityScale = body_->GetGravityScale();
    def.userData.pointer = bodyTag(this);
    b2Body* fresh = target.world().CreateBody(&def);
    for (Collider2D* c : colliders_) {
        b2Fixture& old = *c->fixture_;
        b2FixtureDef fd;
        fd.shape = old.GetShape();
        fd.userData = old.GetUserData();
        fd.friction = old.GetFriction();
        fd.restitution = old.GetRestitution();
        fd.restitutionThreshold = old.GetRestitutionThreshold();
        fd.isSensor = old.IsSensor();
        fd.filter = old.GetFilterData();
        c->fixture_ = fresh->CreateFixture(&fd);
    }
    forgetContacts();
    world_->world().DestroyBody(body_);
    world_->remove(*this);
    body_ = fresh;
    world_ = &target;
    target.add(*this);
    updateMass();
    needsContactCheck = true;
    stillAtLastStep = false;
}

void PhysicsBody::rememberPose() {
    const Transform& t = object_.transform();
    lastPosition_ = t.position().xy();
    lastRotation_ = t.rotation();
}

void PhysicsBody::wakeDynamicNeighbours() const {
    // Box2D leaves a sleeping body alone when a static one is put onto it.
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
        forEachFixtureIn(world_->world(), box, [](b2Fixture& other) {
            if (other.GetBody()->GetType() == b2_dynamicBody) other.GetBody()->SetAwake(true);
            return true;
        });
    }
}

void PhysicsBody::forgetContacts() const { world_->kinematicContacts().forget(*body_); }

}  // namespace engine
