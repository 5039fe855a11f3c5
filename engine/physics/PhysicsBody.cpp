#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

b2BodyDef placed(b2BodyDef def, const Transform& t) {
    def.position = toB2(t.position().xy());
    def.angle = t.rotation() / degreesPerRadian;
    return def;
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody, const b2BodyDef& def)
    : world_(&world), object_(object), rigidbody_(rigidbody) {
    const b2BodyDef at = placed(def, object.transform());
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
}

void PhysicsBody::updateMass() {
    if (!body_ || !rigidbody_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D spreads the fixtures' density over their shapes; scale that to the
    // set mass, keeping the centre and the shape of the inertia.
    body_->ResetMassData();
    if (rigidbody_->mass <= 0) return;
    b2MassData data;
    body_->GetMassData(&data);
    const float centreTerm = b2Dot(data.center, data.center);
    const float ratio = rigidbody_->mass / data.mass;
    data.I = (data.I - data.mass * centreTerm) * ratio + rigidbody_->mass * centreTerm;
    data.mass = rigidbody_->mass;
    body_->SetMassData(&data);
}

void PhysicsBody::beforeStep() {
    if (rigidbody_) rigidbody_->applyChangedSettings();
    for (Collider2D* c : colliders_) c->rebuildIfChanged();
    if (body_->IsEnabled()) followTransform();
}

void PhysicsBody::followTransform() {
    const Transform& t = object_.transform();
    const Vec2 position = t.position().xy();
    const float rotation = t.rotation();
    if (position == lastPosition_ && rotation == lastRotation_) return;
    lastPosition_ = position;
    lastRotation_ = rotation;
    body_->SetTransform(toB2(position), rotation / degreesPerRadian);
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
    b2Body* fresh = target.world().CreateBody(&def);
    for (Collider2D* c : colliders_) {
        b2Fixture& old = *c->fixture_;
        b2FixtureDef fd;
        fd.shape = old.GetShape();
        fd.userData = old.GetUserData();
        fd.friction = old.GetFriction();
        fd.restitution = old.GetRestitution();
        fd.restitutionThreshold = old.GetRestitutionThreshold();
        fd.density = old.GetDensity();
        fd.isSensor = old.IsSensor();
        fd.filter = old.GetFilterData();
        c->fixture_ = fresh->CreateFixture(&fd);
    }
    b2MassData mass;
    body_->GetMassData(&mass);
    fresh->SetMassData(&mass);
    forgetContacts();
    world_->world().DestroyBody(body_);
    world_->remove(*this);
    body_ = fresh;
    world_ = &target;
    target.add(*this);
    needsContactCheck = true;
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
