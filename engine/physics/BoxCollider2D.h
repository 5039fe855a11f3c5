/*
 * A rectangle whose full size is reported through extent(), so that the base class notices a
 * changed size and rebuilds the fixture.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    static void describe(Fields<BoxCollider2D>& f);

protected:
    b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) override;
    Vec2 extent() const override { return size; }
};

}  // namespace engine
