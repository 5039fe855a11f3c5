/*
 * Checks what becomes of stored progress when it cannot be written. The first test blocks the
 * save, plays on through simulated frames while counting failures and notices, then unblocks the
 * folder and reads the data back through a fresh store after the engine is gone. The second runs
 * an engine with no data folder and checks that the working directory stays empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Store.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

constexpr double dt = 1.0 / 60.0;

void runSeconds(Engine& engine, double seconds) {
    for (double t = 0; t < seconds; t += dt) engine.frame(dt);
}

// Mission progress stored in the winning step that cannot reach the file: the
// engine tries again a few seconds later and tells the player when it still
// fails, and the change is written on quit once the folder takes it again.
TEST(SaveRetry, AFailedSaveIsTriedAgainDuringPlayAndOnQuitAndThePlayerIsTold) {
    TempFolder data;
    EngineConfig config;
    config.contentDir = testing_support::TestEngine::defaultContentDir();
    config.dataDir = data.path();
    // Held by pointer so that the test can end the engine at a chosen moment and look at the saved
    // data afterwards.
    auto engine = std::make_unique<Engine>(config);
    engine->store().setInt("music", 1);
    const std::filesystem::path blocker = data.path() / "progress.json.tmp";
    // A directory under this name cannot be opened as a file, and having something inside it also
    // keeps a plain remove from clearing it away.
    std::filesystem::create_directories(blocker / "in-the-way");

    const LogCapture log;
    engine->store().setInt("Scene1Haukila", 1);
    runSeconds(*engine, 3);
    EXPECT_TRUE(engine->notices().shown(engine->time().unscaledTime()).empty()) << "told before the retry";
    EXPECT_EQ(engine->store().failedSaves(), 1);
    runSeconds(*engine, 3);
    EXPECT_EQ(engine->store().failedSaves(), 2) << "not tried again";
    const auto shown = engine->notices().shown(engine->time().unscaledTime());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.rfind("progress could not be saved: ", 0), 0u) << shown[0].text;
    runSeconds(*engine, 30);
    EXPECT_EQ(engine->store().failedSaves(), 2) << "retried over and over, filling the log";

    // Must come before the reset: the engine's last save happens while it shuts down and needs the
    // path free.
    std::filesystem::remove_all(blocker);
    engine.reset();
    EXPECT_EQ(Store(data.path()).getInt("Scene1Haukila", 0), 1) << "not saved on quit";
}

TEST(SaveRetry, AnEngineWithoutADataFolderSavesNothingAndSaysSo) {
    TempFolder cwd;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    const LogCapture log;
    {
        // The inner scope ends the engine before the folder is inspected, so a write made on quit
        // would be noticed too.
        EngineConfig config;
        config.contentDir = testing_support::TestEngine::defaultContentDir();
        Engine engine(config);
        engine.store().setInt("music", 0);
        EXPECT_EQ(engine.store().getInt("music", 1), 0);
    }
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << "written into the folder the game was started from";
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
