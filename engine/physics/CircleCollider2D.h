/*
 * A circle that reports its radius as both sides of extent(), which is how the base class notices
 * it change.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void describe(Fields<CircleCollider2D>& f);

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) override;
    Vec2 extent() const override { return {radius, radius}; }
};

}  // namespace engine
