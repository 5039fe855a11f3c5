#include "engine/physics/PhysicsWorld.h"

#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Up to this many colliders on the wanted layers are tested one by one rather than through the tree.
constexpr std::size_t fewColliders = 16;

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
    lone_.setAside(bodies_, world_);
    world_.Step(dt, 8, 3);
    lone_.restore();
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
    const Vec2 end = origin + direction * (length / norm);
    // Box2D stops at a ray that is not finite, or too short to leave its origin in floats.
    const b2Vec2 from = toB2(origin);
    const b2Vec2 to = toB2(end);
    if (!from.IsValid() || !to.IsValid() || !((to - from).LengthSquared() > 0)) return std::nullopt;
    if (const std::vector<Collider2D*>* few = layers_.inMask(layerMask, fewColliders, bodies_)) {
        return raycastEach(*few, origin, end, length, layerMask);
    }
    // Straight on the broad phase rather than through b2World::RayCast, so that
    // a collider of another layer is passed over before its shape is tested.
    struct Query {
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture& fixture = *proxy->fixture;
            Collider2D* collider = colliderOf(fixture);
            if (!inMask(*collider, mask)) return input.maxFraction;  // ignore it, go on
            b2RayCastOutput output;
            if (!fixture.RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            hit = RaycastHit{collider, fromB2(point), fraction * length, fromB2(output.normal)};
            return fraction;  // only nearer ones from here on
        }
        const b2BroadPhase* broadPhase = nullptr;
        unsigned mask = 0;
        float length = 0;
        std::optional<RaycastHit> hit;
    } query;
    const b2BroadPhase& broadPhase = world_.GetContactManager().m_broadPhase;
    query.broadPhase = &broadPhase;
    query.mask = layerMask;
    query.length = length;
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(end);
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&query, input);
    return query.hit;
}

std::optional<RaycastHit> PhysicsWorld::raycastEach(const std::vector<Collider2D*>& colliders, Vec2 origin, Vec2 end, float length,
                                                    unsigned layerMask) const {
    // The same shape tests and the same narrowing as the tree's walk, only without the walk.
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(end);
    input.maxFraction = 1.0f;
    std::optional<RaycastHit> hit;
    for (Collider2D* collider : colliders) {
        const b2Fixture* fixture = collider->fixture_;
        // A disabled body has left the broad phase.
        if (!fixture || !fixture->GetBody()->IsEnabled() || !inMask(*collider, layerMask)) continue;
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, child)) continue;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            hit = RaycastHit{collider, fromB2(point), fraction * length, fromB2(output.normal)};
            input.maxFraction = fraction;
        }
    }
    return hit;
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
    layers_.changed();
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::remove(PhysicsBody& body) {
    layers_.changed();
    PhysicsBody* last = bodies_.back();
    bodies_[body.slot_] = last;
    last->slot_ = body.slot_;
    bodies_.pop_back();
}

}  // namespace engine
