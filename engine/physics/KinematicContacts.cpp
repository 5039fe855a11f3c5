/*
 * Finds new touches between bodies that are not dynamic and appends an event for each. update()
 * picks the bodies due for a check; check() ends the pairs that came apart, then tests the
 * fixtures from nearTo() and records new pairs. near_ holds raw fixture pointers on both sides of
 * each relation, so forget() has to run before a fixture is destroyed.
 */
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

// How far a fixture may go from where its neighbours were looked up. A
// neighbour that moves as far can come three times as close: so much wider
// is the look-up.
constexpr float nearMargin = 0.25f;

// Circles and polygons have a single child, so index 0 covers the whole shape.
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
        // The exchange stands before the || so that the flag is cleared for a moving body too. A
        // disabled body also uses up its flags here.
        const bool due = std::exchange(record->needsContactCheck, false) || moving;
        const bool moved = std::exchange(record->movedByTransform, false);
        if (due && body->IsEnabled() && body->GetType() != b2_dynamicBody) check(*body, moved, world, events);
    }
}

void KinematicContacts::check(b2Body& body, bool moved, const b2World& world, std::vector<ContactEvent>& events) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // Elements of an unordered_map stay where they are as it grows.
        Near& mine = near_[fixture];
        // Only this fixture's own pairs matter below, so its ended ones may go first.
        endPairs(*fixture, mine);
        for (const b2Fixture* near : nearTo(*fixture, mine, world)) {
            auto& other = const_cast<b2Fixture&>(*near);
            const b2Body& otherBody = *other.GetBody();
            // The neighbour list may be older than a change of type or a switch-off, so both are
            // asked again.
            if (&otherBody == &body || otherBody.GetType() == b2_dynamicBody || !otherBody.IsEnabled()) continue;
            // Two static bodies only meet when one of them was moved.
            const bool kinematicPair = body.GetType() == b2_kinematicBody || otherBody.GetType() == b2_kinematicBody;
            if (!kinematicPair && !moved) continue;
            const bool known = std::find(mine.touching.begin(), mine.touching.end(), &other) != mine.touching.end();
            if (known || !touching(*fixture, other)) continue;
            mine.touching.push_back(&other);
            // With the pair on the other fixture as well, a check of that one in the same update
            // finds it known and reports no second event.
            near_[&other].touching.push_back(fixture);
            ContactGeometry at = contactGeometry(*fixture, other);
            events.push_back({colliderOf(*fixture), colliderOf(other), at.point, at.normal, fixture->IsSensor() || other.IsSensor()});
        }
    }
}

void KinematicContacts::endPairs(const b2Fixture& fixture, Near& near) {
    std::erase_if(near.touching, [&](const b2Fixture* other) {
        if (touching(fixture, *other)) return false;
        // Only the other fixture's list is changed here; erase_if removes the entry from this one
        // when the lambda returns true.
        std::erase(near_[other].touching, &fixture);
        return true;
    });
}

const std::vector<const b2Fixture*>& KinematicContacts::nearTo(b2Fixture& fixture, Near& n, const b2World& world) {
    const b2Body& body = *fixture.GetBody();
    b2AABB tight;
    fixture.GetShape()->ComputeAABB(&tight, body.GetTransform(), 0);
    const bool round = fixture.GetType() == b2Shape::e_circle;
    if (n.looked && n.box.Contains(tight) && (round || n.angle == body.GetAngle())) return n.fixtures;
    // Old entries have to go first, or the unchecked push_back below would list the same
    // neighbours twice.
    dropNeighbours(fixture, n);
    n.looked = true;
    const b2Vec2 margin(nearMargin, nearMargin);
    // A fixture spanning 0 to 1 keeps a box from -0.25 to 1.25 and searches from -0.75 to 1.75.
    n.box = {tight.lowerBound - margin, tight.upperBound + margin};
    n.angle = body.GetAngle();
    // A neighbour may now be at the far edge of its own box and cross 0.5 to the near edge without
    // a new look-up, while this fixture comes 0.25 towards it: 0.75 together.
    const b2Vec2 reach = 3.0f * margin;
    forEachFixtureIn(world, b2AABB{tight.lowerBound - reach, tight.upperBound + reach}, [&](b2Fixture& other) {
        if (other.GetBody() == &body || other.GetBody()->GetType() == b2_dynamicBody) return true;
        n.fixtures.push_back(&other);
        std::vector<const b2Fixture*>& back = near_[&other].fixtures;
        // The neighbour may have listed this fixture in its own earlier look-up, hence the search
        // before adding.
        if (std::find(back.begin(), back.end(), &fixture) == back.end()) back.push_back(&fixture);
        return true;
    });
    return n.fixtures;
}

void KinematicContacts::dropNeighbours(const b2Fixture& fixture, Near& n) {
    for (const b2Fixture* other : n.fixtures) {
        // find() adds no entry, whereas [] could rehash the map and invalidate the iterator that
        // forget() still holds.
        if (auto back = near_.find(other); back != near_.end()) std::erase(back->second.fixtures, &fixture);
    }
    n.fixtures.clear();
    n.looked = false;
}

void KinematicContacts::forget(const b2Fixture& fixture) {
    auto it = near_.find(&fixture);
    if (it == near_.end()) return;
    dropNeighbours(fixture, it->second);
    for (const b2Fixture* other : it->second.touching) {
        if (auto pair = near_.find(other); pair != near_.end()) std::erase(pair->second.touching, &fixture);
    }
    // Comes last, because the loops above read the lists inside this entry.
    near_.erase(it);
}

// Walks the body's own fixture list, so it has to run while the fixtures are still on the body.
void KinematicContacts::forget(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) forget(*f);
}

}  // namespace engine
