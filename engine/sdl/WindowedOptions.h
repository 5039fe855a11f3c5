#pragma once
#include <filesystem>

#include "engine/core/Math.h"
#include "engine/runtime/LaunchOptions.h"

namespace engine {

// What the window takes beside what it shares with the headless runner. Its
// frames, under `frames`, are 1/60 s of game time each whatever the clock says.
struct WindowedOptions : LaunchOptions {
    // The window's size when `screen` is unset and the player has left it at none.
    static constexpr Vec2 defaultScreen{1280, 720};
    bool fullscreen = false;
    // Save the last frame here (PNG for .png, else BMP) when the run ends.
    std::filesystem::path screenshot;
    // Write the run's input here as an input script, with the seed, the platform and
    // the scene; the game then steps 1/60 s a frame so that the headless runner replays it.
    std::filesystem::path record;
};

}  // namespace engine
