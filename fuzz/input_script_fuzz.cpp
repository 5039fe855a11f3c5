/*
 * Runs arbitrary bytes through the input script parser and aborts when the outcome breaks a rule.
 * Commands from an accepted script go through isPlayable one by one, along with the line of the
 * command before. A refused script must throw InputScriptError; no other exception is caught here.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/runner/InputScript.h"

namespace {

using engine::InputCommand;
using Kind = InputCommand::Kind;

// Beyond not crashing, whatever the parser accepts must be something the runner can replay as is.
bool isPlayable(const InputCommand& c, int previousLine) {
    // signbit also refuses -0.0, which a test for time < 0 would let through. Lines must strictly
    // rise, so two commands cannot share one.
    if (!std::isfinite(c.time) || std::signbit(c.time) || c.line <= previousLine) return false;
    switch (c.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: return !engine::keyName(c.key).empty();
        // NaN fails both comparisons, so the value needs no isfinite test.
        case Kind::Axis: return (c.axis == "Horizontal" || c.axis == "Vertical") && c.value >= -1 && c.value <= 1;
        case Kind::PointerMove: return std::isfinite(c.x) && std::isfinite(c.y);
        case Kind::PointerDown:
        case Kind::PointerUp: return c.button >= 0 && c.button <= 2;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: return c.touchId >= 0 && std::isfinite(c.x) && std::isfinite(c.y);
        case Kind::PadAxisValue:
            return !engine::padAxisName(c.padAxis).empty() && c.value >= (engine::isTrigger(c.padAxis) ? 0 : -1) && c.value <= 1;
        case Kind::PadButtonDown:
        case Kind::PadButtonUp: return !engine::padButtonName(c.padButton).empty();
        case Kind::Click: {
            // Blanks are fine inside a path, as in "Start game", but not at either end.
            const std::string_view blanks = " \t";
            return !c.path.empty() && blanks.find(c.path.front()) == std::string_view::npos &&
                   blanks.find(c.path.back()) == std::string_view::npos && c.path.find_first_of("#\n") == std::string::npos;
        }
        case Kind::Dump: return !c.what.empty();
        case Kind::FocusLost:
        case Kind::FocusGained:
        case Kind::Quit: return true;
    }
    // Reached only by a kind outside the cases above, which counts as unplayable.
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        int previousLine = 0;
        for (const InputCommand& command : engine::parseInputScript(text, "fuzz.txt").commands) {
            if (!isPlayable(command, previousLine)) std::abort();
            previousLine = command.line;
        }
    } catch (const engine::InputScriptError& e) {
        // Every refusal must point the user at the file.
        if (std::string_view(e.what()).substr(0, 9) != "fuzz.txt:") std::abort();
    }
    return 0;
}
