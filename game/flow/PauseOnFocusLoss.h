#pragma once
#include "engine/core/Component.h"

namespace game {

// On the HUD's pause button: when the game loses the focus (another window,
// minimised, the phone's home key), it presses the button for the player, so
// the mission waits behind the pause panel until the player resumes. Only when
// the player could press it at that moment: the button active and
// interactable, the game running (time scale 1) with its touch controls shown,
// and the button on top where it sits. The briefing, the pause panel and the
// quit dialog stop the clock; the game-over screen and the mission-completed
// panel hide the touch controls but leave the button showing over them.
class PauseOnFocusLoss : public engine::Component {
public:
    void update() override;

private:
    bool canPause() const;
    bool onTop() const;
};

}  // namespace game
