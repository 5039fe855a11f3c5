#pragma once
#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class PhysicsBody;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Every fixture we create carries its collider; fixtures live no longer than it.
inline Collider2D* colliderOf(b2Fixture& fixture) { return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }
inline std::uintptr_t fixtureTag(Collider2D* collider) { return reinterpret_cast<std::uintptr_t>(collider); }
// Likewise every body the record that owns it.
inline PhysicsBody* recordOf(b2Body& body) { return reinterpret_cast<PhysicsBody*>(body.GetUserData().pointer); }
inline std::uintptr_t bodyTag(PhysicsBody* record) { return reinterpret_cast<std::uintptr_t>(record); }

// The layer's bit in a query mask; layers beyond 31 match no mask.
inline unsigned layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Calls fn(b2Fixture&) for every fixture whose broad-phase box overlaps `box`;
// fn returns false to stop.
template <class Fn>
void forEachFixtureIn(const b2World& world, const b2AABB& box, Fn&& fn) {
    struct Callback : b2QueryCallback {
        explicit Callback(Fn& f) : fn(f) {}
        bool ReportFixture(b2Fixture* fixture) override { return fn(*fixture); }
        Fn& fn;
    } callback(fn);
    world.QueryAABB(&callback, box);
}

}  // namespace engine
