#include "engine/input/PadMapping.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr Key keyOf[] = {Key::Space, Key::G, Key::R, Key::Escape, Key::Pause};

bool pulled(float value, bool wasPulled) { return wasPulled ? value >= PadMapping::triggerRelease : value >= PadMapping::triggerPress; }

}  // namespace

Vec2 PadMapping::deadZoned(Vec2 stick) {
    const float length = stick.length();
    if (length <= deadZone) return {};
    // Rescaled past the dead zone, so the soldier starts from a crawl instead of jumping to a fifth of his speed.
    const float magnitude = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return stick * (magnitude / length);
}

void PadMapping::apply(Input& input) {
    const Gamepad& pad = input.pad();
    const Vec2 move = deadZoned({pad.axis(PadAxis::LeftX), pad.axis(PadAxis::LeftY)});
    const Vec2 movement{move.x, -move.y};
    // A pressed button or a stick that starts moving: the player took up the pad.
    if (pad.anyButtonDown() || (movement != movement_ && movement != Vec2{})) input.usedDevice(InputDevice::Pad);
    if (movement != movement_) {
        input.setAxis("Horizontal", movement.x);
        input.setAxis("Vertical", movement.y);
        movement_ = movement;
    }

    const Vec2 aim = deadZoned({pad.axis(PadAxis::RightX), pad.axis(PadAxis::RightY)});
    const float reach = aim.length();
    input.setAimStick(reach > 0 ? std::optional<Vec2>(Vec2{aim.x / reach, -aim.y / reach}) : std::nullopt);

    leftTrigger_ = pulled(pad.axis(PadAxis::LeftTrigger), leftTrigger_);
    rightTrigger_ = pulled(pad.axis(PadAxis::RightTrigger), rightTrigger_);
    drive(input, Fire, rightTrigger_, false);
    drive(input, Throw, leftTrigger_ || pad.button(PadButton::X), pad.buttonDown(PadButton::X));
    drive(input, Reload, pad.button(PadButton::Y), pad.buttonDown(PadButton::Y));
    drive(input, Back, pad.button(PadButton::B), pad.buttonDown(PadButton::B));
    drive(input, Pause, pad.button(PadButton::Start), pad.buttonDown(PadButton::Start));
}

void PadMapping::drive(Input& input, Slot slot, bool heldNow, bool pressedThisFrame) {
    const Key key = keyOf[slot];
    bool& held = held_[static_cast<std::size_t>(slot)];
    if (heldNow && !held) {
        input.pressKey(key);
    } else if (!heldNow && held) {
        input.releaseKey(key);
    } else if (pressedThisFrame) {
        // The button went down and up (or up and down) between two frames: the game still sees the press.
        if (heldNow) input.releaseKey(key);
        input.pressKey(key);
        if (!heldNow) input.releaseKey(key);
    }
    held = heldNow;
}

}  // namespace engine
