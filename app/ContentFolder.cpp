#include "app/ContentFolder.h"

#include <SDL.h>

#include <memory>

std::filesystem::path defaultContentFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    // A platform that cannot tell where the program is: the working folder's.
    if (!base) return "content";
    const std::filesystem::path programFolder(base.get());
    const std::filesystem::path beside = programFolder / "content";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    // The path from the installed program's folder to the installed content (CMake's install layout).
    return (programFolder / SNOWFRONT_INSTALLED_CONTENT).lexically_normal();
}
