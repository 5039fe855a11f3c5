#include "engine/physics/PhysicsWorld.h"

#include <utility>

#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

bool inMask(const Collider2D& collider, unsigned layerMask) { return (layerBit(collider.gameObject().layer()) & layerMask) != 0; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    world_.SetContactListener(&recorder_);
    // Box2D never touches two bodies that both sleep, so a still soldier would
    // feel nothing of a blast area or a pickup appearing on him. Bodies are
    // few; they stay awake unless game code puts one to sleep itself.
    world_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* body : bodies_) body->worldGone();
}

void PhysicsWorld::step(float dt) {
    contacts_.clear();
    for (PhysicsBody* body : bodies_) body->beforeStep();
    world_.Step(dt, 8, 3);
    for (PhysicsBody* body : bodies_) body->afterStep();
    kinematic_.update(bodies_, world_, contacts_);
}

void PhysicsWorld::takeContacts(std::vector<ContactEvent>& out) { std::swap(contacts_, out); }

void PhysicsWorld::collectStrays(std::vector<PhysicsBody*>& out) const {
    for (PhysicsBody* body : bodies_) {
        if (body->object().scene() != &scene_) out.push_back(body);
    }
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, unsigned layerMask) const {
    const float norm = direction.length();
    if (length <= 0 || norm <= 0) return std::nullopt;
    struct Callback : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* collider = colliderOf(*fixture);
            if (!inMask(*collider, mask)) return -1;  // ignore it, go on
            hit = RaycastHit{collider, fromB2(point), fraction * length, fromB2(normal)};
            return fraction;  // only nearer ones from here on
        }
        unsigned mask = 0;
        float length = 0;
        std::optional<RaycastHit> hit;
    } callback;
    callback.mask = layerMask;
    callback.length = length;
    const b2Vec2 from = toB2(origin);
    const b2Vec2 to = toB2(origin + direction * (length / norm));
    // Box2D stops at a ray that is not finite, or too short to leave its origin in floats.
    if (!from.IsValid() || !to.IsValid() || !((to - from).LengthSquared() > 0)) return std::nullopt;
    world_.RayCast(&callback, from, to);
    return callback.hit;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, unsigned layerMask) const {
    const b2Vec2 p = toB2(point);
    const b2Vec2 nudge(b2_linearSlop, b2_linearSlop);
    Collider2D* found = nullptr;
    forEachFixtureIn(world_, b2AABB{p - nudge, p + nudge}, [&](b2Fixture& fixture) {
        Collider2D* collider = colliderOf(fixture);
        if (inMask(*collider, layerMask) && fixture.TestPoint(p)) found = collider;
        return found == nullptr;
    });
    return found;
}

void PhysicsWorld::add(PhysicsBody& body) {
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::remove(PhysicsBody& body) {
    PhysicsBody* last = bodies_.back();
    bodies_[body.slot_] = last;
    last->slot_ = body.slot_;
    bodies_.pop_back();
}

}  // namespace engine
