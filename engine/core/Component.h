#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
class ComponentType;
class Engine;
class GameObject;
class Scene;
class Transform;

// What a contact hands to each side: the other object and its collider.
struct Collision2D {
    Handle<GameObject> other;
    Handle<Collider2D> otherCollider;
    Vec2 point;   // a world point of the contact
    Vec2 normal;  // points from this body to the other
};

struct PointerEvent {
    int pointerId = 0;  // mouse button (0 left, 1 right, 2 middle) or touch id
    Vec2 screenPosition;
};

// Base of every scene component. The hooks are empty; override what you need.
// Each states when the engine calls it. Settings are public fields described
// once in a static describe(Fields<T>&); run-time state is private.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const ComponentType* type() const { return type_; }
    std::string_view typeName() const;

    bool enabled() const { return enabled_; }
    // A disabled component gets no per-frame, physics-step or after-frame step.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Destruction was requested; the component goes at the end-of-frame sweep.
    bool isDestroying() const { return destroying_; }

    // Creation step: once, when the object is first active in a scene. For a
    // loaded scene every creation step runs before any start-up step; a clone
    // made at run time gets it at once, inside instantiate().
    virtual void awake() {}
    // Start-up: once, before the first per-frame or physics step.
    virtual void start() {}
    // Per-frame step; also at time scale 0 (with a zero frame duration).
    virtual void update() {}
    // Physics step, before each fixed step of the physics world (0.02 s of game time).
    virtual void fixedUpdate() {}
    // After-frame step: after every per-frame step and the timed routines.
    virtual void lateUpdate() {}
    // The component became, or stopped being, active and enabled.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Contacts of a physics step, delivered after the step to both objects; a
    // handler may destroy or disable anything.
    virtual void onCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void onTriggerEnter(const Collision2D& /*trigger*/) {}
    // The object's sprite came into, or left, the main camera's view.
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    // The pointer (mouse or touch) over the object's collider or UI rectangle.
    virtual void onPointerEnter(const PointerEvent& /*event*/) {}
    virtual void onPointerExit(const PointerEvent& /*event*/) {}
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    // Last call before the component goes, at the end-of-frame sweep.
    virtual void onDestroy() {}
    // The game is shutting down: called on every component before any of
    // them is destroyed.
    virtual void onApplicationQuit() {}
    // On the objects kept across loads: a scene load is about to tear the
    // active scene down (its objects still exist). Not called when the engine ends.
    virtual void onSceneUnloading() {}

    // Runs the routine at once up to its first wait; it then belongs to this
    // component and ends with its object (destroyed or deactivated).
    void startRoutine(Routine routine);
    void stopAllRoutines();
    // Calls `fn` after `delay` seconds of game time, or every `period` seconds
    // after that. These keep running while the object is inactive and end with
    // the component.
    void invoke(std::function<void()> fn, double delay);
    void invokeRepeating(std::function<void()> fn, double delay, double period);
    void cancelInvokes();

    template <class T>
    T* getComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Registry;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool wasActiveAndEnabled_ = false;  // last state reported through onEnable/onDisable
    std::uint8_t phaseLists_ = 0;       // the scene's phase lists it is in (bits of phaseBit)
    std::size_t sceneSlot_ = 0;         // index in the scene's component list
    std::uint64_t sceneOrder_ = 0;      // grows with every component a scene takes in
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
}  // namespace engine
