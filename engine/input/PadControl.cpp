/*
 * Converts pad axes and buttons to text names and back, using two tables whose order must match
 * their enums. The public functions pass their table to a shared template, which takes the length
 * from the array's type.
 */
#include "engine/input/PadControl.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, padAxisCount> axisNames = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

constexpr std::array<std::string_view, padButtonCount> buttonNames = {
    "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
};

template <class E, std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, E value) {
    // A negative value turns into a huge index, so the one test below covers both ends.
    // PadAxis::Count is 6, equal to N, and gives an empty name.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

// E cannot be deduced from the arguments, so callers spell it out. The match is exact, including
// case.
template <class E, std::size_t N>
std::optional<E> valueIn(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view padAxisName(PadAxis axis) { return nameIn(axisNames, axis); }
std::optional<PadAxis> padAxisFromName(std::string_view name) { return valueIn<PadAxis>(axisNames, name); }
std::string_view padButtonName(PadButton button) { return nameIn(buttonNames, button); }
std::optional<PadButton> padButtonFromName(std::string_view name) { return valueIn<PadButton>(buttonNames, name); }

bool isTrigger(PadAxis axis) { return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger; }

}  // namespace engine
