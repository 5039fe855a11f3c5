#pragma once
#include <filesystem>

namespace engine {

// SDL's preference folder for the game (SDL_GetPrefPath, which creates it);
// empty, with the reason logged, when SDL has none on this system.
std::filesystem::path sdlPreferenceFolder();

}  // namespace engine
