#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a file, held while the object lives.
// Processes that take the same lock take turns; the kernel lets go of it when
// its holder dies, so a lock file left behind blocks nobody.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file if missing (never through a symbolic link) and waits
    // for the lock, at most `waitSeconds`: a holder that hangs must not freeze
    // the game. Returns why the lock was not taken, or an empty string.
    std::string take(const std::filesystem::path& path, double waitSeconds);

private:
    int fd_ = -1;
};

}  // namespace engine
