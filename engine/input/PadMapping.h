#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Input;

// Turns the pad's state into the game's axes and keys, once a frame after the
// devices wrote their input, so that game code never knows a pad was used:
//   left stick   -> "Horizontal" / "Vertical" (up = +1 Vertical), past a radial dead zone
//   right stick  -> Input::aimStick, past the same dead zone
//   right trigger -> Space (fire); left trigger or X -> G (throw); Y -> R (reload)
//   B -> Escape (back); Start -> Pause
// The movement axes are written only when the pad's value changes, so a
// resting pad never overrides the on-screen joystick or the keyboard; keys
// are pressed and released only when the pad's side of them changes.
class PadMapping {
public:
    static constexpr float deadZone = 0.2f;        // of the stick's reach
    static constexpr float triggerPress = 0.5f;    // a trigger counts as pulled from here...
    static constexpr float triggerRelease = 0.4f;  // ...until it falls below this, so a trembling finger does not stutter

    void apply(Input& input);

    // A stick's deflection past the dead zone, rescaled to reach 1 at the rim
    // and never beyond; (0, 0) inside the dead zone.
    static Vec2 deadZoned(Vec2 stick);

private:
    // The game keys the pad drives, each with whether the pad holds it.
    enum Slot { Fire, Throw, Reload, Back, Pause, SlotCount };

    void drive(Input& input, Slot slot, bool heldNow, bool pressedThisFrame);

    Vec2 movement_;  // the axes as last written
    bool leftTrigger_ = false;
    bool rightTrigger_ = false;
    std::array<bool, SlotCount> held_{};
};

}  // namespace engine
