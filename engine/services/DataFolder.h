#pragma once
#include <filesystem>
#include <functional>

namespace engine {

// The user's data folder for the game's stored progress:
// $XDG_DATA_HOME/Snowfront/Snowfront, or ~/.local/share/Snowfront/Snowfront
// (what SDL's preference path names on this system). With neither variable
// set, whatever `preferenceFolder` gives (the app passes SDL's preference
// path, which knows other systems' places); it is only asked then. Empty
// when there is none: the game then saves nothing, rather than into
// whatever folder it was started from.
std::filesystem::path defaultDataFolder(const std::function<std::filesystem::path()>& preferenceFolder);

}  // namespace engine
