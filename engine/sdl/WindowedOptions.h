#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/services/App.h"

namespace engine {

// The window's command line:
//   snowfront [--scene NAME|PATH] [--content DIR] [--data-dir DIR] [--fullscreen] [--editor]
//             [--platform NAME] [--screen WxH] [--seed N] [--frames N] [--screenshot FILE]
//             [--record FILE] [--autoplay] [--frame-times FILE]
struct WindowedOptions {
    std::filesystem::path contentDir = "content";
    std::string scene;              // empty: the project's first scene
    std::filesystem::path dataDir;  // empty: SDL's preference folder for the game
    bool fullscreen = false;
    bool editor = false;
    // Unset: the device's own (a phone, or the desktop).
    std::optional<PlatformKind> platform;
    // The window's size in window pixels; the game screen takes its shape.
    // Unset: the size the player last left the window at, else defaultScreen.
    std::optional<Vec2> screen;
    static constexpr Vec2 defaultScreen{1280, 720};
    bool autoplay = false;  // the game's autopilot plays; a person can watch
    // Unset: a new seed every run; with --frames, 1, so that such runs repeat.
    std::optional<std::uint64_t> seed;
    // End after this many frames, each 1/60 s of game time whatever the clock says.
    std::optional<long long> frames;
    // Save the last frame here (PNG for .png, else BMP) when the run ends.
    std::filesystem::path screenshot;
    // Write the run's input here as an input script, with the seed, the platform and
    // the scene; the game then steps 1/60 s a frame so that the headless runner replays it.
    std::filesystem::path record;
    // Write each frame's wall time in ms here, a line each.
    std::filesystem::path frameTimes;
};

// Reads the arguments after the program name over `defaults`; the options, or an error text.
std::optional<WindowedOptions> parseWindowedArguments(int argc, const char* const* argv, std::string& error, WindowedOptions defaults = {});

}  // namespace engine
