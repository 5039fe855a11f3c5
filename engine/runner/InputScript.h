#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

// One line of a headless run's input script. Only the fields of its kind are set.
// Every field has an initializer so designated initializers stay warning-free.
struct InputCommand {
    enum class Kind {
        KeyDown, KeyUp, Axis, PointerMove, PointerDown, PointerUp,
        TouchDown, TouchMove, TouchUp, Click, Dump, Quit
    };

    double time = 0;                                // unscaled seconds since the run started
    Kind kind = Kind::Quit;
    int line = 0;                                   // 1-based line in the script
    Key key = Key::Space;                           // KeyDown, KeyUp
    std::string axis{};                             // Axis: "Horizontal" or "Vertical"
    float value = 0;                                // Axis, in [-1, 1]
    float x = 0, y = 0;                             // PointerMove, Touch*: screen pixels
    int button = 0;                                 // PointerDown, PointerUp: 0 left, 1 right, 2 middle
    int touchId = 0;                                // Touch*
    std::string path{};                             // Click
    std::string what{}, tagFilter{}, nameFilter{};  // Dump; filters are empty when absent

    bool operator==(const InputCommand&) const = default;
};

// "<file>:<line>: <what is wrong>", or "<file>: ..." when the whole script is at fault.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scripts come from users and CI jobs; these bounds keep a bad one from eating memory.
inline constexpr std::size_t inputScriptMaxBytes = std::size_t{4} << 20;
inline constexpr std::size_t inputScriptMaxLineBytes = 4096;

// Commands in file order (not sorted by time). Throws InputScriptError.
std::vector<InputCommand> parseInputScript(std::string_view text, std::string_view fileName);
// Reads the file and parses it; errors name the file as given.
std::vector<InputCommand> loadInputScript(const std::filesystem::path& file);

}  // namespace engine
