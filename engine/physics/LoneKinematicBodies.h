#pragma once
#include <vector>

class b2Body;
class b2World;

namespace engine {

class PhysicsBody;

// Box2D solves every awake kinematic body as an island, timing each island
// with the wall clock; a crowd of soldiers standing apart is a crowd of
// islands. A kinematic body standing still, touching nothing and out of reach
// of every dynamic body comes out of that solve exactly as it went in, so it
// is kept out of the step: marked asleep for Box2D while the world steps
// (Box2D's own rule, "if a body was not in an island then it did not move"),
// awake again before anyone else looks. Nothing about it or its neighbours
// changes, and the game never sees it asleep.
class LoneKinematicBodies {
public:
    // After the bodies took their transforms, just before the world's step.
    void setAside(const std::vector<PhysicsBody*>& bodies, const b2World& world);
    // Right after the step.
    void restore();

private:
    bool standsApart(PhysicsBody& record) const;
    // Keeps in the step the bodies set aside whose broad-phase boxes a dynamic body's could overlap.
    void keepReachable(const b2Body& dynamic, const b2World& world);

    std::vector<PhysicsBody*> aside_;
    std::vector<const b2Body*> dynamic_;
};

}  // namespace engine
