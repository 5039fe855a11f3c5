/*
 * Picks the data folder from the first source that is set: XDG_DATA_HOME, HOME, then the caller's
 * function.
 */
#include "engine/services/DataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path defaultDataFolder(const std::function<std::filesystem::path()>& preferenceFolder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, as it would make the path relative.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "Snowfront" / "Snowfront";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "Snowfront" / "Snowfront";
    return preferenceFolder ? preferenceFolder() : std::filesystem::path();
}

}  // namespace engine
