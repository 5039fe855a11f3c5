#pragma once
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>

#include "engine/physics/ContactEvent.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class PhysicsBody;

// Box2D only makes contacts where a dynamic body takes part. The rest are
// found here after each step: a kinematic body against anything not
// dynamic, and a static body moved by its transform against another static
// one. Only begin-contacts matter, so it keeps the pairs touching now, listed
// with each of their fixtures so that a check costs the body's own pairs.
//
// A checked fixture keeps the fixtures near it, found by one query of the
// broad phase round a box a little larger than the fixture; until it leaves
// that box (or turns, for a shape other than a circle) each check tests only
// those, so a crowd of moving bodies costs the same for each however large.
// Nearness is listed both ways, so that a fixture's going reaches every
// list it is on.
class KinematicContacts {
public:
    void update(const std::vector<PhysicsBody*>& bodies, const b2World& world, std::vector<ContactEvent>& events);
    // Drops the pairs of a fixture about to go (or of a body switched off), so
    // that they begin afresh when it comes back.
    void forget(const b2Fixture& fixture);
    void forget(const b2Body& body);

private:
    // A checked fixture's neighbours, the box they were found for, and the
    // fixtures it touches now. It stands until the fixture goes; a new look-up
    // only replaces the neighbours.
    struct Near {
        bool looked = false;  // else only listed as near by others' look-ups
        b2AABB box{};
        float angle = 0;
        std::vector<const b2Fixture*> fixtures;
        std::vector<const b2Fixture*> touching;  // listed on both fixtures of a pair
    };
    void check(b2Body& body, bool moved, const b2World& world, std::vector<ContactEvent>& events);
    // Ends the pairs of `fixture` that no longer touch.
    void endPairs(const b2Fixture& fixture, Near& near);
    // The fixtures near `fixture`, looked up again when it has left its box.
    const std::vector<const b2Fixture*>& nearTo(b2Fixture& fixture, Near& near, const b2World& world);
    void dropNeighbours(const b2Fixture& fixture, Near& near);

    std::unordered_map<const b2Fixture*, Near> near_;
};

}  // namespace engine
