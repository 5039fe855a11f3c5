#pragma once
#include <array>

#include "engine/input/PadControl.h"

namespace engine {

// One game pad's sticks, triggers and buttons, whichever device or script
// drives it. Devices write into it during the input phase; the pad mapping
// turns it into the game's axes and keys, and the UI navigates menus with it.
// "Went down/up this frame" flags last exactly one frame.
class Gamepad {
public:
    // Sticks in [-1, 1], triggers in [0, 1].
    float axis(PadAxis a) const { return axes_[index(a)]; }
    bool button(PadButton b) const { return held_[index(b)]; }
    bool buttonDown(PadButton b) const { return down_[index(b)]; }
    bool buttonUp(PadButton b) const { return up_[index(b)]; }
    bool anyButtonDown() const;

    void beginFrame();
    // Clamped into the axis's range; a value that is not a number counts as the rest position.
    void setAxis(PadAxis a, float value);
    void pressButton(PadButton b);
    void releaseButton(PadButton b);
    // The pad went away: every button comes up and every axis rests, so nothing stays held.
    void release();

private:
    template <class E>
    static std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }

    std::array<float, padAxisCount> axes_{};
    std::array<bool, padButtonCount> held_{};
    std::array<bool, padButtonCount> down_{};
    std::array<bool, padButtonCount> up_{};
};

}  // namespace engine
