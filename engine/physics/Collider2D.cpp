/*
 * Puts a shape into the physics world and takes it out as its component comes and goes. attach()
 * finds a body to join or makes a static one, makeFixture() builds the shape on it, and detach()
 * undoes both. attachedTo_ tells whether the collider is in the world, so either may be called
 * again without harm. rebuildIfChanged() replaces the fixture on the same body.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() = default;

// Normally gone already through onDestroy; this covers objects freed without one.
Collider2D::~Collider2D() { detach(); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return attachedTo_ ? attachedTo_->rigidbody() : nullptr; }

void Collider2D::onEnable() { attach(); }
void Collider2D::onDisable() { detach(); }
void Collider2D::onDestroy() { detach(); }

void Collider2D::attach() {
    GameObject& object = gameObject();
    if (attachedTo_ || !isActiveAndEnabled() || isDestroying() || object.isDestroying() || !object.scene()) return;
    PhysicsBody* body = nullptr;
    if (Rigidbody2D* rigidbody = findRigidbody()) {
        body = rigidbody->ensureBody();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownBody_ = std::make_unique<PhysicsBody>(Physics2D::of(*this).worldFor(*object.scene()), object, nullptr, def);
        body = ownBody_.get();
    }
    // attachedTo_ stays null here, so a later attach() can try again.
    if (!body || !body->body()) return;
    makeFixture(*body);
    attachedTo_ = body;
    body->colliderAdded(*this);
}

void Collider2D::makeFixture(PhysicsBody& body) {
    built_ = shapeSettings();
    b2FixtureDef def;
    def.isSensor = isTrigger;
    def.density = 0;  // the body spreads its rigidbody's mass over the shapes itself
    def.userData.pointer = fixtureTag(this);
    fixture_ = createFixture(*body.body(), def, placementOn(body.object()));
}

void Collider2D::rebuildIfChanged() {
    if (!attachedTo_ || (shapeSettings() == built_ && !shapeOutdated())) return;
    // Has to come first: makeFixture() overwrites fixture_, the collider's only pointer to the old
    // fixture.
    attachedTo_->fixtureReplaced(*fixture_);
    makeFixture(*attachedTo_);
    attachedTo_->updateMass();
}

void Collider2D::detach() {
    if (attachedTo_) std::exchange(attachedTo_, nullptr)->colliderRemoved(*this, *std::exchange(fixture_, nullptr));
    // Has to follow the removal above, as attachedTo_ may have pointed at this very body.
    ownBody_.reset();
}

// Forgets body and fixture without calling the body, so a later detach() asks nothing of it.
void Collider2D::bodyGone() {
    fixture_ = nullptr;
    attachedTo_ = nullptr;
}

Rigidbody2D* Collider2D::findRigidbody() const {
    // The search starts at the object itself, so its own rigidbody wins over a parent's. One being
    // destroyed is passed over and the search goes on.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* rigidbody = dynamic_cast<Rigidbody2D*>(c.get());
            if (rigidbody && !rigidbody->isDestroying()) return rigidbody;
        }
    }
    return nullptr;
}

Collider2D::Placement Collider2D::placementOn(const GameObject& bodyObject) {
    const Transform& t = transform();
    const Transform& bodyTransform = bodyObject.transform();
    const float bodyRotation = bodyTransform.rotation();
    const Vec2 centre = t.transformPoint(offset).xy();
    const Vec3 scale = t.lossyScale();
    // Turning back by the body's rotation gives the body's axes: a body at (2, 0) turned by 180
    // degrees has a centre at (2, 1) as (0, -1).
    const Vec2 onBody = guard_(rotate(centre - bodyTransform.position().xy(), -bodyRotation), Transform::positionRange, gameObject(),
                               "collider's place on its body");
    const float angle = guard_(t.rotation() - bodyRotation, Transform::rotationRange, gameObject(), "collider's angle on its body");
    return {onBody, angle / degreesPerRadian, {std::abs(scale.x), std::abs(scale.y)}};
}

float Collider2D::handedExtent(float extent) {
    // extentRange allows 0, so the lower limit is applied after the guard: a size scaled to 0
    // becomes b2_linearSlop.
    return std::max(guard_(extent, extentRange, gameObject(), "collider's size times scale"), b2_linearSlop);
}

}  // namespace engine
