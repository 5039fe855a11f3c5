#pragma once
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// `map` as Tiled itself writes it on export, tilesets embedded and every
// relative path rewritten, into `folder` under the same file name; empty when
// tiled (scripts/setup installs it) cannot run or fails. No shell is involved,
// so no path needs quoting.
inline std::filesystem::path exportWithTiled(const std::filesystem::path& map, const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / map.filename();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<std::string> args{"tiled", "--export-map", "json", "--embed-tilesets", map.string(), out.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "tiled", nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return std::filesystem::exists(out) ? out : std::filesystem::path{};
}

}  // namespace testing_support
