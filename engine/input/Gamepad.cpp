/*
 * Keeps held buttons and axis values across frames, while beginFrame clears only the down and up
 * flags. A press or release raises its flag only when the held state flips, so repeated reports
 * add nothing.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Gamepad::anyButtonDown() const { return std::find(down_.begin(), down_.end(), true) != down_.end(); }

void Gamepad::beginFrame() {
    down_.fill(false);
    up_.fill(false);
}

void Gamepad::setAxis(PadAxis a, float value) {
    if (a == PadAxis::Count) return;
    // std::clamp would let a NaN through, since comparisons with it are false.
    if (std::isnan(value)) value = 0;
    axes_[index(a)] = std::clamp(value, isTrigger(a) ? 0.0f : -1.0f, 1.0f);
}

void Gamepad::pressButton(PadButton b) {
    if (b == PadButton::Count) return;
    if (!held_[index(b)]) down_[index(b)] = true;
    held_[index(b)] = true;
}

void Gamepad::releaseButton(PadButton b) {
    if (b == PadButton::Count) return;
    if (held_[index(b)]) up_[index(b)] = true;
    held_[index(b)] = false;
}

void Gamepad::release() {
    for (int b = 0; b < padButtonCount; ++b) releaseButton(static_cast<PadButton>(b));
    axes_.fill(0);
}

}  // namespace engine
