#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/services/Log.h"
#include "engine/services/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 1000;
constexpr int kMaxDelayMicroseconds = 3000;

// Runs in the forked child until it is killed; it must never return into the test framework.
// Writes "a" = i then "b" = i, so any whole file has b == a or b == a - 1.
[[noreturn]] void writeUntilKilled(const fs::path& folder) {
    try {
        const LogCapture log;
        Store store(folder);
        int a = store.getInt("a", 0);
        if (store.getInt("b", 0) < a) store.setInt("b", a);
        // Any log line means a failed write or an unreadable file: stop so the parent notices.
        while (log.lines().empty()) {
            ++a;
            store.setInt("a", a);
            store.setInt("b", a);
        }
    } catch (...) {
    }
    ::_exit(1);
}

class StoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "snowfront-store-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
};

TEST_F(StoreCrashTest, WriterKilledAtRandomInstantsAlwaysLeavesAWholeFile) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    // Only the store file, its temporary and its lock may ever be there; anything else was moved aside.
    const std::set<std::string> allowed = {"progress.json", "progress.json.tmp", "progress.json.lock"};
    int lastA = 0;
    int lastB = 0;
    int advanced = 0;
    int untouched = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1) << std::strerror(errno);
        if (child == 0) writeUntilKilled(folder_);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0) << std::strerror(errno);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child) << std::strerror(errno);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself, status " << status;

        const LogCapture log;
        const Store store(folder_);
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front().text;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            ASSERT_TRUE(allowed.count(entry.path().filename().string())) << "round " << round << ": unexpected " << entry.path();
        }
        const int a = store.getInt("a", 0);
        const int b = store.getInt("b", 0);
        ASSERT_TRUE(b == a || b == a - 1) << "round " << round << ": a torn file, a = " << a << ", b = " << b;
        ASSERT_GE(a, lastA) << "round " << round << ": went backwards";
        ASSERT_GE(b, lastB) << "round " << round << ": went backwards";
        (a != lastA || b != lastB ? advanced : untouched) += 1;
        lastA = a;
        lastB = b;
    }
    std::printf("store crash test: %d rounds, %d found a new value, %d found the file untouched, %d writes in all\n", kRounds, advanced,
                untouched, lastA + lastB);
    RecordProperty("rounds", kRounds);
    RecordProperty("roundsWithNewValue", advanced);
    RecordProperty("roundsUntouched", untouched);
    RecordProperty("writes", lastA + lastB);
    // Without progress the loop above proved nothing.
    EXPECT_GT(advanced, 0);
}

}  // namespace
}  // namespace engine
