#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"

class b2Body;

namespace engine {

class PhysicsBody;

enum class BodyType { Dynamic, Kinematic, Static };
const EnumTable& describeEnum(BodyType);

enum class ForceMode {
    Force,    // newtons, acting through the next physics step only
    Impulse,  // newton-seconds, changing the velocity at once
};

// Puts its object under the physics world: dynamic bodies are moved by
// forces and contacts, kinematic ones by their velocity, static ones not at
// all; every kind also follows its transform when game code sets it. The
// colliders on the object and on children without a rigidbody of their own
// make up its shape.
class Rigidbody2D : public Component {
public:
    // Settings; changes made at run time take effect at the next physics step.
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool continuousCollision = false;  // for fast bodies such as bullets

    // What Box2D is given; a file outside them is refused, and game code's
    // numbers outside them are clamped (with one error each).
    static constexpr NumberRange massRange{0, 1e6f};  // 0: one unit of mass per unit of area
    static constexpr NumberRange dragRange{0, 1e6f};  // Box2D stops at a negative damping
    static constexpr NumberRange velocityRange{-1e6f, 1e6f};
    static constexpr NumberRange angularVelocityRange{-1e8f, 1e8f};  // degrees per second
    static constexpr NumberRange forceRange{-1e9f, 1e9f};

    static void describe(Fields<Rigidbody2D>& f);

    Rigidbody2D();
    ~Rigidbody2D() override;

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void sleep();
    void wakeUp();
    bool isSleeping() const;
    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    // Switches between kinematic and dynamic.
    void setKinematic(bool kinematic);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsBody;

    struct Settings {
        BodyType bodyType;
        float mass;
        float linearDrag;
        float angularDrag;
        bool freezeRotation;
        bool continuousCollision;
        friend bool operator==(const Settings&, const Settings&) = default;
    };
    Settings settings() const;
    // The mass that goes to Box2D, checked against its range.
    float handedMass();
    // The body, made on first need so that other components may set a
    // velocity in their creation step, before this one had its own.
    PhysicsBody* ensureBody();
    b2Body* liveBody() const;
    void applyChangedSettings();
    void adoptColliders(GameObject& object);

    std::unique_ptr<PhysicsBody> body_;
    Settings applied_{};
    RangeGuard guard_;
};

}  // namespace engine
