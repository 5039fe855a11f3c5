#pragma once
#include "engine/core/Component.h"

namespace game {

// On the HUD's pause button, beside a canvas group of its own: the button can
// be pressed (by a tap, its shortcut or a focus loss) only while the mission
// runs under the player's hands. Under a briefing, the game-over screen or the
// mission-completed panel the group makes it greyed out and deaf, so it cannot
// bring the controls back over them. Checked after every frame's steps, so the
// next frame's taps meet the state the frame left.
class PauseAvailability : public engine::Component {
public:
    void lateUpdate() override;
};

}  // namespace game
