#pragma once
#include "engine/core/Component.h"

// On the mission-completed panel's next-mission button, beside the
// LoadSceneHelper its click calls: points that helper at the next mission of
// the map's chain when the stored progress opens it, and hides the button
// otherwise (the last mission of a chain). It looks when the panel first
// shows, a frame after the mission manager stored the completion that may be
// what opens the next one.
class NextMissionHelper : public engine::Component {
public:
    void start() override;
};
