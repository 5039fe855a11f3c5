#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// One begin-contact of a physics step, kept until the step is over: Box2D's
// callbacks run inside the step, where game code must not touch the world.
struct ContactEvent {
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    Vec2 point;   // a world point of the contact
    Vec2 normal;  // from a to b
    bool trigger = false;
};

// Hands the event to every active and enabled component of both objects
// (and of the objects carrying their rigidbodies), side a first. Handlers may
// destroy or disable anything; the rest of the event is dropped as soon as
// either collider or its object is destroyed or no longer active and enabled.
void deliverContact(const ContactEvent& event);

}  // namespace engine
