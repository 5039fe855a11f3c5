#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Log.h"
#include "engine/services/Store.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 2;
constexpr int kKeysEach = 300;

// Runs in a forked child: waits for the start, then stores its own keys one
// save at a time, as a copy of the game stores completions.
[[noreturn]] void storeKeys(const fs::path& folder, int copy, int startPipe) {
    int status = 1;
    try {
        const LogCapture log;
        Store store(folder);
        char go = 0;
        if (::read(startPipe, &go, 1) == 1) {
            for (int n = 0; n < kKeysEach; ++n) {
                store.setInt("copy" + std::to_string(copy) + "-" + std::to_string(n), n);
                // Back-to-back saves could keep the lock from the other copy's polls on a loaded
                // machine; a game saves far less often than this.
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            status = log.lines().empty() ? 0 : 2;
        }
    } catch (...) {
    }
    ::_exit(status);
}

class StoreSharingTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp_;
    const fs::path& folder_ = temp_.path();
};

TEST_F(StoreSharingTest, CopiesSavingAtOnceKeepEveryKeyEachOfThemStored) {
    int start[2];
    ASSERT_EQ(::pipe(start), 0) << std::strerror(errno);
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1) << std::strerror(errno);
        if (child == 0) {
            ::close(start[1]);
            storeKeys(folder_, copy, start[0]);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    // Both loaded the same (empty) store; now they save as fast as they can, side by side.
    const char go[kCopies] = {};
    ASSERT_EQ(::write(start[1], go, kCopies), kCopies) << std::strerror(errno);
    ::close(start[1]);
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << std::strerror(errno);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed a save or logged, status " << status;
    }

    const LogCapture log;
    const Store store(folder_);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    int lost = 0;
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int n = 0; n < kKeysEach; ++n) {
            if (store.getInt("copy" + std::to_string(copy) + "-" + std::to_string(n), -1) != n) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << kCopies * kKeysEach << " keys stored";
}

}  // namespace
}  // namespace engine
