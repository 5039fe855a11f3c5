/*
 * Copies the path SDL allocated into a std::filesystem::path and frees SDL's string, or logs SDL's
 * error and returns an empty path.
 */
#include "engine/sdl/PreferenceFolder.h"

#include <SDL.h>

#include <string>

#include "engine/services/Log.h"

namespace engine {

std::filesystem::path sdlPreferenceFolder() {
    char* path = SDL_GetPrefPath("Snowfront", "Snowfront");
    if (!path) {
        Log::warning(std::string("SDL has no preference folder: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace engine
