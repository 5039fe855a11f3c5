#include "engine/services/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {

FileLock::~FileLock() {
    // Closing the only descriptor lets go of the lock.
    if (fd_ >= 0) static_cast<void>(::close(fd_));
}

std::string FileLock::take(const std::filesystem::path& path, double waitSeconds) {
    const auto why = [&](const char* call) { return std::string(call) + " '" + path.string() + "': " + std::strerror(errno); };
    if (fd_ < 0) {
        // Non-blocking, so that a named pipe planted in its place cannot stall the open.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd_ < 0) return why("cannot open the lock file");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return why("cannot lock");
        // Appended: GCC 12 at -O3 falsely flags "'" + path + "'..." under -Wrestrict.
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::string("'").append(path.string()).append("' stayed locked by another copy of the game");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {};
}

}  // namespace engine
