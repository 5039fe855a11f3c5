#pragma once
#include <vector>

#include "engine/physics/ContactEvent.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class PhysicsBody;

// Box2D only makes contacts where a dynamic body takes part. The rest are
// found here after each step: a kinematic body against anything not
// dynamic, and a static body moved by its transform against another static
// one. Only begin-contacts matter, so it keeps the pairs touching now.
class KinematicContacts {
public:
    void update(const std::vector<PhysicsBody*>& bodies, const b2World& world, std::vector<ContactEvent>& events);
    // Drops the pairs of a fixture about to go (or of a body switched off), so
    // that they begin afresh when it comes back.
    void forget(const b2Fixture& fixture);
    void forget(const b2Body& body);

private:
    struct Pair {
        const b2Fixture* a;
        const b2Fixture* b;
    };
    void check(b2Body& body, bool moved, const b2World& world, std::vector<ContactEvent>& events);

    std::vector<Pair> pairs_;
};

}  // namespace engine
