#pragma once
#include <optional>
#include <string_view>

namespace engine {

// A game pad's controls, named as on the usual twin-stick layout (A bottom,
// B right, X left, Y top of the face buttons), whatever the device calls them.
enum class PadAxis {
    LeftX,  // sticks: -1 left .. 1 right
    LeftY,  // -1 pushed away (up) .. 1 pulled back (down), as the devices report it
    RightX,
    RightY,
    LeftTrigger,  // triggers: 0 released .. 1 fully pulled
    RightTrigger,
    Count
};

enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

constexpr int padAxisCount = static_cast<int>(PadAxis::Count);
constexpr int padButtonCount = static_cast<int>(PadButton::Count);

// "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::string_view padAxisName(PadAxis axis);
std::optional<PadAxis> padAxisFromName(std::string_view name);
// "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonFromName(std::string_view name);

bool isTrigger(PadAxis axis);

}  // namespace engine
