#pragma once
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

// Every scene the game loads by name, sorted: the Tiled maps, and the scene files (the menus) that no
// map of the same name hides, so a new map is measured without a change to the benchmarks.
inline std::vector<std::filesystem::path> sceneFiles() {
    const std::filesystem::path content(SNOWFRONT_CONTENT_DIR);
    std::vector<std::filesystem::path> files;
    for (const auto& [folder, extension] : {std::pair{"maps", ".tmj"}, std::pair{"scenes", ".json"}}) {
        for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
            const auto& path = entry.path();
            const bool hidden = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.stem() == path.stem(); });
            if (path.extension() == extension && !hidden) files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.stem() < b.stem(); });
    return files;
}
