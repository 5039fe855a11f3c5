/*
 * Finds a font by its exact file name: fontFolders lists the places to look, the game's own fonts
 * first and then the user's and the system's, and findFontFile searches them in that order and
 * returns the first match.
 */
#include "engine/sdl/FontFiles.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// Font trees are shallow (fonts/truetype/<family>/<file>); deeper folders are not worth the walk.
constexpr int maxSearchDepth = 4;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look the same to callers; building a string from a null pointer
    // would be undefined.
    return value ? value : "";
}

std::vector<std::filesystem::path> fontFolders(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> folders{contentDir / "fonts"};
    const std::string home = environment("HOME");
    const std::string dataHome = environment("XDG_DATA_HOME");
    // XDG_DATA_HOME replaces the folder under HOME, rather than adding to it.
    if (!dataHome.empty()) {
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    } else if (!home.empty()) {
        folders.emplace_back(std::filesystem::path(home) / ".local" / "share" / "fonts");
    }
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";  // the XDG default
    for (std::size_t start = 0; start <= dataDirs.size();) {
        std::size_t end = dataDirs.find(':', start);
        if (end == std::string::npos) end = dataDirs.size();
        // Empty pieces are skipped: "/a::/b" gives /a/fonts and /b/fonts.
        if (end > start) folders.emplace_back(std::filesystem::path(dataDirs.substr(start, end - start)) / "fonts");
        start = end + 1;
    }
    if (!home.empty()) folders.emplace_back(std::filesystem::path(home) / ".fonts");
    return folders;
}

}  // namespace

std::filesystem::path findFontFile(std::string_view fileName, const std::filesystem::path& contentDir) {
    for (const auto& folder : fontFolders(contentDir)) {
        std::error_code ec;
        // Errors go to ec instead of being thrown, so a missing folder just moves the search on.
        if (!std::filesystem::is_directory(folder, ec)) continue;
        auto options = std::filesystem::directory_options::skip_permission_denied;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Depth counts from 0 inside the folder; entries at depth 4 are still compared, but
            // not entered.
            if (it.depth() >= maxSearchDepth) it.disable_recursion_pending();
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
        }
    }
    // An empty path means no folder had the file.
    return {};
}

}  // namespace engine
