#pragma once
#include <span>
#include <string>

#include "engine/runner/HeadlessRunner.h"
#include "engine/runtime/LaunchOptions.h"
#include "engine/sdl/WindowedOptions.h"

// What the game's command line asks for. "--headless" anywhere on it picks the
// headless runner, else the game plays in a window. The options both take are
// read by one rule each; an option of the other mode, an unknown one or a
// missing or bad value refuses the line with a message naming the option.
struct CommandLine {
    enum class Action { Run, Help, Version, Refuse };
    enum class Mode { Window, Headless };

    Action action = Action::Run;
    Mode mode = Mode::Window;
    engine::RunnerOptions headless;  // what a headless run takes
    engine::WindowedOptions window;  // what a run in the window takes
    std::string error;               // why the line is refused

    // Reads the arguments after the program's name, over `defaults` for the
    // options both modes take.
    static CommandLine parse(std::span<const char* const> args, const engine::LaunchOptions& defaults);
    // A usage line, then every option on a line of its own: its name, its
    // value, the mode that takes it and what it does.
    static std::string help();
};
