/*
 * Turns the program's arguments into a CommandLine, driven by one table of options. parse first
 * searches the arguments for --help, --version and --headless, then walks them from left to right:
 * find picks the table's row, the row's `takes` is checked against the mode, and its reader stores
 * the value or gives the reason for refusing it. Readers of options that both modes take write
 * through shared, which relies on the mode being settled before the first of them runs. help
 * prints the same table, so a new option shows up there by itself.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/NumberText.h"
#include "engine/core/Screen.h"
#include "engine/services/App.h"

namespace {

using engine::LaunchOptions;
using Mode = CommandLine::Mode;

// Which runs take an option: --help, --version and --headless stand anywhere.
enum class Takes { Anywhere, Both, Headless, Window };

// Reads an option's value (empty for one that takes none) into the line;
// false, with the reason in `error`, when the value is refused.
using Reader = bool (*)(CommandLine& line, std::string_view name, std::string_view value, std::string& error);

// One row of the table. `value` is more than help text: when it is empty, parse leaves the next
// argument alone and hands the reader an empty value.
struct Option {
    std::string_view name;
    std::string_view value;  // what the value is, for the help; empty: the option takes none
    Takes takes;
    std::string_view help;
    Reader read;
};

// The part of the options both modes have, taken from the mode in use. It returns a reference into
// `line`, so what a reader writes lands in the options main will run with.
LaunchOptions& shared(CommandLine& line) {
    if (line.mode == Mode::Headless) return line.headless;
    return line.window;
}

bool whole(std::string_view name, std::string_view text, long long& out, std::string& error) {
    // from_chars stops at the first character that is no digit, so "12x" leaves `end` short of the
    // text's end and is refused. Empty text and a number too large for long long come back with an
    // error code, "-5" fails the last test. `out` may already hold that -5, so callers use it only
    // after true.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && end == text.data() + text.size() && out >= 0) return true;
    error = std::string(name) + " needs a whole number >= 0, not '" + std::string(text) + "'";
    return false;
}

// An empty name (an unset shell variable, say) would silently write nothing.
bool fileName(std::string_view name, std::string_view text, std::filesystem::path& out, std::string& error) {
    if (text.empty()) {
        error = std::string(name) + " needs a file name";
        return false;
    }
    // Only the name is taken here; the file is not opened, so a bad path does not show up yet.
    out = text;
    return true;
}

// For options with nothing to store. In practice it runs for --headless, whose mode parse has
// already set; --help and --version return before the readers are called.
bool flag(CommandLine&, std::string_view, std::string_view, std::string&) { return true; }

// The order of the rows is the order of the help. The lambdas capture nothing, which is what lets
// them convert to the plain function pointer Reader.
const Option options[] = {
    // Read before the rest (parse), so that they answer whatever else the line says.
    {"--help", "", Takes::Anywhere, "print this help and exit", flag},
    {"--version", "", Takes::Anywhere, "print the game's version and exit", flag},
    {"--headless", "", Takes::Anywhere, "play without a window, from an input script, writing a trace (docs/automation.md)", flag},
    {"--scene", "NAME|PATH", Takes::Both, "the scene to start in: a name from content/scenes/, or a .json file",
     [](CommandLine& l, std::string_view, std::string_view v, std::string&) {
         shared(l).scene = v;
         return true;
     }},
    {"--content", "DIR", Takes::Both, "the content folder (default: the game's own)",
     [](CommandLine& l, std::string_view, std::string_view v, std::string&) {
         shared(l).contentDir = v;
         return true;
     }},
    {"--data-dir", "DIR", Takes::Both, "the folder of the stored progress (default: the user's data folder)",
     [](CommandLine& l, std::string_view, std::string_view v, std::string&) {
         // An empty folder passes; main then fills in the default data folder as if the option had
         // not been given.
         shared(l).dataDir = v;
         return true;
     }},
    {"--seed", "N", Takes::Both, "the random generator's seed, a whole number >= 0",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) {
         long long seed = 0;
         if (!whole(n, v, seed, e)) return false;
         // The cast keeps the value, since whole lets no negative number through. Reading it as
         // signed also caps the seed at 9223372036854775807.
         shared(l).seed = static_cast<std::uint64_t>(seed);
         return true;
     }},
    {"--editor", "", Takes::Both, "run as the development editor",
     [](CommandLine& l, std::string_view, std::string_view, std::string&) {
         shared(l).editor = true;
         return true;
     }},
    {"--platform", "NAME", Takes::Both, "the platform the game believes it runs on: android, iphone, editor or desktop",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) {
         shared(l).platform = engine::platformFromName(v);
         // An unknown name has left the platform empty by now, which does no harm because the
         // whole line is refused.
         if (shared(l).platform) return true;
         e = std::string(n) + " needs android, iphone, editor or desktop, not '" + std::string(v) + "'";
         return false;
     }},
    {"--screen", "WxH", Takes::Both, "the screen in pixels (headless: the device's; in the window: the window's)",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) {
         shared(l).screen = engine::Screen::parseSize(v);
         if (shared(l).screen) return true;
         e = std::string(n) + " needs WIDTHxHEIGHT in whole pixels, such as 2400x1080, not '" + std::string(v) + "'";
         return false;
     }},
    {"--frames", "N", Takes::Both, "end after this many frames (in the window, of 1/60 s each)",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) {
         long long frames = 0;
         if (!whole(n, v, frames, e)) return false;
         shared(l).frames = frames;
         return true;
     }},
    {"--frame-times", "FILE", Takes::Both, "write each frame's wall time in ms to FILE, a line each",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) { return fileName(n, v, shared(l).frameTimesFile, e); }},
    {"--autoplay", "", Takes::Both, "the game's autopilot plays",
     [](CommandLine& l, std::string_view, std::string_view, std::string&) {
         shared(l).autoplay = true;
         return true;
     }},
    {"--dt", "SECONDS", Takes::Headless, "every frame's duration, from 0.0001 to 1 (default 1/60)",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) {
         const std::optional<double> dt = engine::parseDouble(v);
         // Both ends are allowed. The limits come from HeadlessRunner but the message and the help
         // spell them out as text, so a change of either constant needs both texts changed too.
         if (dt && *dt >= engine::HeadlessRunner::shortestFrame && *dt <= engine::HeadlessRunner::longestFrame) {
             l.headless.dt = *dt;
             return true;
         }
         e = std::string(n) + " needs seconds from 0.0001 to 1, not '" + std::string(v) + "'";
         return false;
     }},
    {"--seconds", "S", Takes::Headless, "end after this much unscaled time",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) {
         const std::optional<double> seconds = engine::parseDouble(v);
         if (seconds && *seconds >= 0) {
             l.headless.seconds = *seconds;
             return true;
         }
         e = std::string(n) + " needs a number >= 0, not '" + std::string(v) + "'";
         return false;
     }},
    {"--input", "FILE", Takes::Headless, "play the input script FILE",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) { return fileName(n, v, l.headless.inputFile, e); }},
    {"--trace", "FILE", Takes::Headless, "write the run's trace to FILE",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) { return fileName(n, v, l.headless.traceFile, e); }},
    {"--fullscreen", "", Takes::Window, "start in full screen",
     [](CommandLine& l, std::string_view, std::string_view, std::string&) {
         l.window.fullscreen = true;
         return true;
     }},
    {"--screenshot", "FILE", Takes::Window, "save the last frame to FILE (PNG for .png, else BMP) when the run ends",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) { return fileName(n, v, l.window.screenshot, e); }},
    {"--record", "FILE", Takes::Window, "write the run's input to FILE as an input script the headless runner replays",
     [](CommandLine& l, std::string_view n, std::string_view v, std::string& e) { return fileName(n, v, l.window.record, e); }},
};

const Option* find(std::string_view name) {
    // The name must match exactly: "--seed=5" finds no row and ends as an unknown option, while
    // "--seed 5" works.
    const auto found = std::find_if(std::begin(options), std::end(options), [&](const Option& o) { return o.name == name; });
    return found == std::end(options) ? nullptr : &*found;
}

// Takes the line by value so that parse can move it in. Options read before the refusal stay in
// it, so callers must look at the action before they use them.
CommandLine refuse(CommandLine line, std::string error) {
    line.action = CommandLine::Action::Refuse;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine CommandLine::parse(std::span<const char* const> args, const LaunchOptions& defaults) {
    CommandLine line;
    // Assigns only the LaunchOptions part of each mode's options; the fields a mode has for itself
    // keep their initial values. Both are filled, so the defaults are there whichever mode is
    // picked below.
    static_cast<LaunchOptions&>(line.headless) = defaults;
    static_cast<LaunchOptions&>(line.window) = defaults;
    // Compares every argument, values included, and not only those standing where an option would.
    const auto given = [&](std::string_view name) {
        return std::any_of(args.begin(), args.end(), [&](const char* a) { return std::string_view(a) == name; });
    };
    // Tested before --version, so with both on the line the help is printed.
    if (given("--help")) {
        line.action = Action::Help;
        return line;
    }
    if (given("--version")) {
        line.action = Action::Version;
        return line;
    }
    // Anywhere, so that the mode's own options may come before it.
    const bool headless = given("--headless");
    // Must come before the loop: shared picks the options to write to by this mode.
    line.mode = headless ? Mode::Headless : Mode::Window;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const Option* option = find(arg);
        if (!option) return refuse(std::move(line), "unknown option '" + std::string(arg) + "'");
        if (option->takes == Takes::Headless && !headless) {
            return refuse(std::move(line), std::string(arg) + " is an option of the headless runner: it needs --headless");
        }
        if (option->takes == Takes::Window && headless) {
            return refuse(std::move(line), std::string(arg) + " is an option of the window, not of --headless");
        }
        std::string_view value;
        if (!option->value.empty()) {
            // The next argument is the value, whatever it looks like. With "--scene --seed 5" the
            // scene becomes "--seed", the loop goes on at "5", and that is refused as an unknown
            // option.
            if (i + 1 >= args.size()) return refuse(std::move(line), std::string(arg) + " needs a value");
            value = args[++i];
        }
        std::string error;
        // The first refusal ends the reading, so later mistakes are not reported. An option given
        // twice is read twice and the last value stays: "--seed 1 --seed 2" leaves 2.
        if (!option->read(line, option->name, value, error)) return refuse(std::move(line), error);
    }
    return line;
}

std::string CommandLine::help() {
    constexpr std::size_t nameWidth = 24;
    std::string text =
        "usage: snowfront [--headless] [OPTION]...\n"
        "Plays Snowfront in a window, or with --headless without one (docs/automation.md).\n\n";
    for (const Option& o : options) {
        // Appended piece by piece: GCC 12 at -O3 flags "literal" + string falsely under -Wrestrict.
        std::string name = "  ";
        name += o.name;
        if (!o.value.empty()) {
            name += ' ';
            name += o.value;
        }
        // Pads the name column to 24 characters: "  --scene NAME|PATH" has 19 and gets 5 spaces. A
        // name of 24 or more would still get one space, so it never runs into the next column.
        name.resize(std::max(nameWidth, name.size() + 1), ' ');
        // Each label is ten characters wide, blanks included, to keep the help texts in line.
        const char* takes = o.takes == Takes::Headless ? "headless  "
                            : o.takes == Takes::Window ? "window    "
                            : o.takes == Takes::Both   ? "both      "
                                                       : "          ";
        text += name;
        text += takes;
        text += o.help;
        text += '\n';
    }
    return text;
}
