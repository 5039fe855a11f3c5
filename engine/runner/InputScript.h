#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/PadControl.h"
#include "engine/services/App.h"

namespace engine {

// One line of a headless run's input script. Only the fields of its kind are
// set. Every field has an initializer so designated initializers stay
// warning-free.
struct InputCommand {
    enum class Kind {
        KeyDown,
        KeyUp,
        Axis,
        PointerMove,
        PointerDown,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        FocusLost,
        FocusGained,
        PadAxisValue,
        PadButtonDown,
        PadButtonUp,
        Click,
        Dump,
        Quit
    };

    double time = 0;  // unscaled seconds since the run started
    Kind kind = Kind::Quit;
    int line = 0;                                   // 1-based line in the script
    Key key = Key::Space;                           // KeyDown, KeyUp
    std::string axis{};                             // Axis: "Horizontal" or "Vertical"
    float value = 0;                                // Axis, PadAxisValue: in [-1, 1], a trigger in [0, 1]
    PadAxis padAxis = PadAxis::LeftX;               // PadAxisValue
    PadButton padButton = PadButton::A;             // PadButtonDown, PadButtonUp
    float x = 0, y = 0;                             // PointerMove, Touch*: screen pixels
    int button = 0;                                 // PointerDown, PointerUp: 0 left, 1 right, 2 middle
    int touchId = 0;                                // Touch*
    std::string path{};                             // Click
    std::string what{}, tagFilter{}, nameFilter{};  // Dump; filters are empty when absent

    bool operator==(const InputCommand&) const = default;
};

// What a run needs to repeat another besides its input: the lines `seed N`,
// `platform NAME`, `screen WxH` and `scene NAME|PATH`, each at most once. A
// recording carries them; the runner's command line overrides them.
struct InputScriptSettings {
    std::optional<std::uint64_t> seed{};
    std::optional<PlatformKind> platform{};
    std::optional<Vec2> screen{};  // the game screen the input's positions are on
    std::string scene{};           // empty: not given

    bool operator==(const InputScriptSettings&) const = default;
};

struct InputScript {
    InputScriptSettings settings;
    std::vector<InputCommand> commands;  // in file order, not sorted by time
};

// "<file>:<line>: <what is wrong>", or "<file>: ..." when the whole script is
// at fault.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scripts come from users and CI jobs; these bounds keep a bad one from eating
// memory.
inline constexpr std::size_t inputScriptMaxBytes = std::size_t{4} << 20;
inline constexpr std::size_t inputScriptMaxLineBytes = 4096;

// Throws InputScriptError.
InputScript parseInputScript(std::string_view text, std::string_view fileName);
// Reads the file and parses it; errors name the file as given.
InputScript loadInputScript(const std::filesystem::path& file);

// The script lines that parse back to exactly these values (numbers in their
// shortest exact form), without a line end.
std::string formatInputCommand(const InputCommand& command);
std::vector<std::string> formatInputScriptSettings(const InputScriptSettings& settings);

}  // namespace engine
