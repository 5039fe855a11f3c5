#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/services/App.h"

namespace engine {

// What the window and the headless runner both take from the command line; each
// adds its own options and decides what an unset one means for it.
struct LaunchOptions {
    std::filesystem::path contentDir = "content";
    // Empty: headless, the input script's scene; then the project's first.
    std::string scene;
    // The stored progress's folder; empty: none, so nothing is saved.
    std::filesystem::path dataDir;
    bool editor = false;  // runs as the development editor, whatever the platform says
    // Unset: headless, the input script's platform, else a phone (Android); in
    // the window, the device's own (a phone, or the desktop).
    std::optional<PlatformKind> platform;
    // Headless, the device screen the run pretends to have (default: the
    // script's, else 1280x720); in the window, the window's size. The game
    // screen takes its shape.
    std::optional<Vec2> screen;
    // Unset: headless, the input script's seed, else 1; in the window a new one
    // every run, or 1 with `frames`, so that such runs repeat.
    std::optional<std::uint64_t> seed;
    std::optional<long long> frames;       // end after this many frames
    std::filesystem::path frameTimesFile;  // each frame's wall time in ms, a line each
    bool autoplay = false;                 // the game's autopilot plays
};

}  // namespace engine
