/*
 * Tells components on both sides that a contact began. deliverContact() serves side a and then
 * side b; deliverSide() goes to the collider's own object and then to its rigidbody's. Because
 * handlers may change anything, the handles are checked again before each component, and a false
 * result stops the rest of the event.
 */
#include "engine/physics/ContactEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

bool stillTouchable(const Handle<Collider2D>& handle) {
    const Collider2D* c = handle.get();
    return c && !c->isDestroying() && !c->gameObject().isDestroying() && c->isActiveAndEnabled();
}

// Returns false when the event was dropped on the way.
bool deliverTo(GameObject& object, const ContactEvent& event, const Collision2D& collision) {
    // Handlers may add components; those hear from the next contact on.
    const std::size_t count = object.components().size();
    // Both limits are needed: count leaves out components added meanwhile, and the live size
    // covers a list that has shrunk.
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        if (!stillTouchable(event.a) || !stillTouchable(event.b)) return false;
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled() || c.isDestroying()) continue;
        if (event.trigger) {
            guarded("onTriggerEnter", [&] { c.onTriggerEnter(collision); });
        } else {
            guarded("onCollisionEnter", [&] { c.onCollisionEnter(collision); });
        }
    }
    return true;
}

bool deliverSide(const Handle<Collider2D>& self, const Handle<Collider2D>& other, const ContactEvent& event, Vec2 normal) {
    if (!stillTouchable(self) || !stillTouchable(other)) return false;
    Collision2D collision{&other->gameObject(), other, event.point, normal};
    if (!deliverTo(self->gameObject(), event, collision)) return false;
    // A handler may have moved the collider to another body; ask again.
    if (!stillTouchable(self)) return false;
    Rigidbody2D* rigidbody = self->attachedRigidbody();
    // A rigidbody on the collider's own object was served above, so it is not told twice.
    if (rigidbody && &rigidbody->gameObject() != &self->gameObject()) return deliverTo(rigidbody->gameObject(), event, collision);
    return true;
}

}  // namespace

void deliverContact(const ContactEvent& event) {
    // Each side gets the normal pointing from itself to the other: (1, 0) for a becomes (-1, 0)
    // for b.
    if (deliverSide(event.a, event.b, event, event.normal)) deliverSide(event.b, event.a, event, event.normal * -1.0f);
}

}  // namespace engine
