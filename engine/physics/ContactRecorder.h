#pragma once
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/ContactEvent.h"

namespace engine {

// Box2D calls it inside the step, where nothing may change the world; it
// only writes down who began touching whom.
class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<ContactEvent>& events) : events_(events) {}
    void BeginContact(b2Contact* contact) override;

private:
    std::vector<ContactEvent>& events_;
};

}  // namespace engine
