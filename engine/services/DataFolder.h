#pragma once
#include <filesystem>

namespace engine {

// The user's data folder for the game's stored progress: the folder SDL's
// preference path names on this system ($XDG_DATA_HOME/Snowfront/Snowfront,
// or ~/.local/share/Snowfront/Snowfront). Empty when neither variable is set.
std::filesystem::path defaultDataFolder();

}  // namespace engine
