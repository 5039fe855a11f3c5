#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Finds a font file by name without fontconfig: in the content's fonts/
// folder first (a phone build ships its fonts there), then in the fonts/
// folders of the XDG data directories and ~/.fonts, subfolders included.
// Empty when it is nowhere.
std::filesystem::path findFontFile(std::string_view fileName, const std::filesystem::path& contentDir);

}  // namespace engine
