/*
 * Keeps a Box2D body in step with the component's public fields. The body is made on demand by
 * ensureBody, which also pulls in colliders that attached elsewhere, and applied_ remembers the
 * settings it was last given. Later edits to the fields are found by applyChangedSettings, which
 * compares them with applied_ and passes them on. Getters work without a body by returning zero or
 * false. Destroying the component releases the body first and then lets its colliders attach
 * again.
 */
#include "engine/physics/Rigidbody2D.h"

#include <vector>

#include <box2d/b2_body.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Dynamic leaves the switch for the final return, which also catches a value that matches no
// enumerator.
b2BodyType box2dType(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

const EnumTable& describeEnum(BodyType) {
    static const EnumTable table{"BodyType",
                                 {{"Dynamic", static_cast<int>(BodyType::Dynamic)},
                                  {"Kinematic", static_cast<int>(BodyType::Kinematic)},
                                  {"Static", static_cast<int>(BodyType::Static)}}};
    return table;
}

void Rigidbody2D::describe(Fields<Rigidbody2D>& f) {
    f("bodyType", &Rigidbody2D::bodyType);
    f("mass", &Rigidbody2D::mass, massRange);
    f("linearDrag", &Rigidbody2D::linearDrag, dragRange);
    f("angularDrag", &Rigidbody2D::angularDrag, dragRange);
    f("freezeRotation", &Rigidbody2D::freezeRotation);
    f("continuousCollision", &Rigidbody2D::continuousCollision);
}

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

Rigidbody2D::Settings Rigidbody2D::settings() const {
    // Filled by position, so the order must match the members of Settings; swapping the two drags
    // would still compile.
    return {bodyType, mass, linearDrag, angularDrag, freezeRotation, continuousCollision};
}

PhysicsBody* Rigidbody2D::ensureBody() {
    if (body_) return body_.get();
    GameObject& object = gameObject();
    // No body without a scene to place it in, nor for an object that is inactive or going away;
    // callers must handle null.
    if (!object.scene() || !object.activeInHierarchy() || isDestroying() || object.isDestroying()) return nullptr;
    // Recorded as the body is built, so the next applyChangedSettings finds no difference unless a
    // field changes in between.
    applied_ = settings();
    b2BodyDef def;
    def.type = box2dType(applied_.bodyType);
    def.linearDamping = guard_(applied_.linearDrag, dragRange, object, "Rigidbody2D.linearDrag");
    def.angularDamping = guard_(applied_.angularDrag, dragRange, object, "Rigidbody2D.angularDrag");
    def.fixedRotation = applied_.freezeRotation;
    def.bullet = applied_.continuousCollision;
    // A setter can get here while the component is disabled; the body then exists but stays out of
    // the simulation until onEnable.
    def.enabled = isActiveAndEnabled();
    body_ = std::make_unique<PhysicsBody>(Physics2D::of(*this).worldFor(*object.scene()), object, this, def);
    adoptColliders(object);
    // Only now are the adopted shapes on the body, and a mass of 0 is derived from their area.
    body_->updateMass();
    return body_.get();
}

void Rigidbody2D::adoptColliders(GameObject& object) {
    // Colliders that attached elsewhere before this body existed come over to it.
    for (const auto& component : object.components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        // Colliders that have not attached yet are passed over, as are those already on this body.
        if (collider && collider->attachedTo_ && collider->attachedTo_ != body_.get()) {
            collider->detach();
            collider->attach();
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        // A child with its own rigidbody keeps its colliders, and so does everything beneath it.
        if (!child.getComponent<Rigidbody2D>()) adoptColliders(child);
    }
}

float Rigidbody2D::handedMass() { return guard_(mass, massRange, gameObject(), "Rigidbody2D.mass"); }

b2Body* Rigidbody2D::liveBody() const { return body_ ? body_->body() : nullptr; }

void Rigidbody2D::applyChangedSettings() {
    b2Body* body = liveBody();
    const Settings now = settings();
    if (!body || now == applied_) return;
    body->SetLinearDamping(guard_(now.linearDrag, dragRange, gameObject(), "Rigidbody2D.linearDrag"));
    body->SetAngularDamping(guard_(now.angularDrag, dragRange, gameObject(), "Rigidbody2D.angularDrag"));
    body->SetBullet(now.continuousCollision);
    body->SetFixedRotation(now.freezeRotation);
    if (now.bodyType != applied_.bodyType) {
        body->SetType(box2dType(now.bodyType));
        body_->typeChanged();
    }
    // Both calls above reset the mass to Box2D's own.
    body_->updateMass();
    applied_ = now;
}

Vec2 Rigidbody2D::velocity() const {
    b2Body* body = liveBody();
    return body ? fromB2(body->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    // The body may be made just now; where none can be made, the velocity is dropped.
    if (!ensureBody() || !liveBody()) return;
    liveBody()->SetLinearVelocity(toB2(guard_(velocity, velocityRange, gameObject(), "Rigidbody2D velocity")));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* body = liveBody();
    return body ? body->GetAngularVelocity() * degreesPerRadian : 0;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!ensureBody() || !liveBody()) return;
    const float checked = guard_(degreesPerSecond, angularVelocityRange, gameObject(), "Rigidbody2D angular velocity");
    // Box2D counts in radians: 180 degrees per second goes in as about 3.14.
    liveBody()->SetAngularVelocity(checked / degreesPerRadian);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!ensureBody() || !liveBody()) return;
    force = guard_(force, forceRange, gameObject(), "Rigidbody2D force");
    if (mode == ForceMode::Impulse) {
        applyChangedSettings();  // it acts at once, with a mass set just now
        liveBody()->ApplyLinearImpulseToCenter(toB2(force), true);
    } else {
        // Box2D clears forces after every step.
        liveBody()->ApplyForceToCenter(toB2(force), true);
    }
}

void Rigidbody2D::sleep() {
    if (b2Body* body = liveBody()) body->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    if (b2Body* body = liveBody()) body->SetAwake(true);
}

bool Rigidbody2D::isSleeping() const {
    b2Body* body = liveBody();
    return body && !body->IsAwake();
}

void Rigidbody2D::setKinematic(bool kinematic) {
    // Passing false gives Dynamic even when the type was Static before.
    bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    applyChangedSettings();
}

void Rigidbody2D::onEnable() {
    if (PhysicsBody* body = ensureBody()) body->setEnabled(true);
}

void Rigidbody2D::onDisable() {
    // Reads body_ directly, so disabling never creates a body.
    if (body_) body_->setEnabled(false);
}

void Rigidbody2D::onDestroy() {
    if (!body_) return;
    // Copied because the reset below destroys the PhysicsBody that holds the list.
    const std::vector<Collider2D*> colliders = body_->colliders();
    body_.reset();
    // Colliders staying behind (on children, or when only this component goes) find another body.
    for (Collider2D* c : colliders) c->attach();
}

}  // namespace engine
