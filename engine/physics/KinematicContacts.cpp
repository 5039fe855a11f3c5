#include "engine/physics/KinematicContacts.h"

#include <algorithm>
#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

bool touching(const b2Fixture& a, const b2Fixture& b) {
    return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}

}  // namespace

void KinematicContacts::update(const std::vector<PhysicsBody*>& bodies, const b2World& world, std::vector<ContactEvent>& events) {
    for (PhysicsBody* record : bodies) {
        b2Body* body = record->body();
        if (!body) continue;
        const bool kinematic = body->GetType() == b2_kinematicBody;
        const bool moving =
            kinematic && body->IsAwake() && (body->GetLinearVelocity().LengthSquared() > 0 || body->GetAngularVelocity() != 0);
        const bool due = std::exchange(record->needsContactCheck, false) || moving;
        const bool moved = std::exchange(record->movedByTransform, false);
        if (due && body->IsEnabled() && body->GetType() != b2_dynamicBody) check(*body, moved, world, events);
    }
}

void KinematicContacts::check(b2Body& body, bool moved, const b2World& world, std::vector<ContactEvent>& events) {
    std::erase_if(pairs_, [&](const Pair& p) { return (p.a->GetBody() == &body || p.b->GetBody() == &body) && !touching(*p.a, *p.b); });
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        forEachFixtureIn(world, box, [&](b2Fixture& other) {
            const b2Body& otherBody = *other.GetBody();
            if (&otherBody == &body || otherBody.GetType() == b2_dynamicBody) return true;
            // Two static bodies only meet when one of them was moved.
            const bool kinematicPair = body.GetType() == b2_kinematicBody || otherBody.GetType() == b2_kinematicBody;
            if (!kinematicPair && !moved) return true;
            const bool known = std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
                return (p.a == fixture && p.b == &other) || (p.a == &other && p.b == fixture);
            });
            if (known || !touching(*fixture, other)) return true;
            pairs_.push_back({fixture, &other});
            ContactGeometry at = contactGeometry(*fixture, other);
            events.push_back({colliderOf(*fixture), colliderOf(other), at.point, at.normal, fixture->IsSensor() || other.IsSensor()});
            return true;
        });
    }
}

void KinematicContacts::forget(const b2Fixture& fixture) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &fixture || p.b == &fixture; });
}

void KinematicContacts::forget(const b2Body& body) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.a->GetBody() == &body || p.b->GetBody() == &body; });
}

}  // namespace engine
