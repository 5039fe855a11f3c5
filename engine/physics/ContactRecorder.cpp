/*
 * Turns each Box2D begin-contact into a ContactEvent on the shared list. Point and normal are
 * worked out at once, while the fixtures are still placed as the contact found them.
 */
#include "engine/physics/ContactRecorder.h"

#include <box2d/b2_contact.h>

#include "engine/physics/Box2DInterop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactGeometry.h"

namespace engine {

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture& a = *contact->GetFixtureA();
    b2Fixture& b = *contact->GetFixtureB();
    ContactEvent event{colliderOf(a), colliderOf(b), {}, {}, a.IsSensor() || b.IsSensor()};
    ContactGeometry at;
    if (event.trigger) {
        // Box2D keeps no manifold for sensors.
        at = contactGeometry(a, b);
    } else {
        b2WorldManifold manifold;
        // A world manifold carries no point count, so that is taken from the contact's local
        // manifold.
        contact->GetWorldManifold(&manifold);
        at = contactGeometry(manifold, contact->GetManifold()->pointCount, a, b);
    }
    event.point = at.point;
    event.normal = at.normal;
    events_.push_back(event);
}

}  // namespace engine
