#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsBody;
class Rigidbody2D;

// A shape in the physics world. It joins the Rigidbody2D on its object, or
// else on the nearest ancestor with one; without any it gets a static body of
// its own that follows its transform. Disabled or inactive, it is taken out
// of the world. Changed settings rebuild the shape at the next physics step
// (its contacts then begin afresh); the object's scale and a child's place
// on its rigidbody are read when it joins the world.
class Collider2D : public Component {
public:
    bool isTrigger = false;  // reports overlaps as triggers and pushes nothing
    Vec2 offset;             // of the shape's centre, in the object's own axes

    // A box's size, a circle's radius, and at run time the half sides and
    // radius the object's scale makes of them: the sizes Box2D is tuned for
    // lie far inside, and beyond it areas and inertias overflow a float.
    static constexpr NumberRange extentRange{0, 1e4f};

    Collider2D();
    ~Collider2D() override;

    // The rigidbody whose body carries this shape; null when it has a static body of its own.
    Rigidbody2D* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    template <class T>
    static void describeCollider(Fields<T>& f) {
        f("isTrigger", &Collider2D::isTrigger);
        f("offset", &Collider2D::offset, Transform::positionRange);
    }

    // Where the shape goes on its body, in the body's frame.
    struct Placement {
        Vec2 centre;  // the offset point
        float angle;  // radians, against the body
        Vec2 scale;   // the object's lossy scale, without sign
    };
    virtual b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, const Placement& at) = 0;
    // A half side or radius of the shape as Box2D is given it: in extentRange,
    // and no less than Box2D's slop (a shape of no area breaks its mass and contact maths).
    float handedExtent(float extent);
    // The settings that size the shape, to notice changes.
    virtual Vec2 extent() const = 0;
    // For a shape that extent() cannot describe: whether it changed since createFixture.
    virtual bool shapeOutdated() const { return false; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    struct ShapeSettings {
        bool isTrigger;
        Vec2 offset;
        Vec2 extent;
        friend bool operator==(const ShapeSettings&, const ShapeSettings&) = default;
    };
    ShapeSettings shapeSettings() const { return {isTrigger, offset, extent()}; }

    void attach();
    void detach();
    void bodyGone();
    void rebuildIfChanged();
    void makeFixture(PhysicsBody& body);
    Rigidbody2D* findRigidbody() const;
    Placement placementOn(const GameObject& bodyObject);

    b2Fixture* fixture_ = nullptr;
    PhysicsBody* attachedTo_ = nullptr;
    ShapeSettings built_{};
    std::unique_ptr<PhysicsBody> ownBody_;  // when no rigidbody carries it
    RangeGuard guard_;
};

}  // namespace engine
