/*
 * Runs an engine on a temporary data folder, advancing it only by the frame durations callers
 * pass.
 */
#include "tests/support/TestEngine.h"

#include <cmath>

namespace testing_support {

std::filesystem::path TestEngine::defaultContentDir() { return std::filesystem::path(SNOWFRONT_TEST_DATA) / "content"; }

TestEngine::TestEngine(engine::PlatformKind platform, std::filesystem::path contentDir)
    : engine_([&] {
          engine::EngineConfig config;
          config.contentDir = std::move(contentDir);
          // data_ is declared before engine_, so the folder already exists here and outlives the
          // engine.
          config.dataDir = data_.path();
          config.platform = platform;
          return config;
      }()) {}

void TestEngine::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine_.frame(dt);
}

void TestEngine::frameWith(const std::function<void(engine::Input&)>& events, double dt) { engine_.frame(dt, events); }

// Rounds to the nearest whole frame, since truncating could drop one when the quotient lands just
// below an integer: 0.5 s at 1/60 gives 30.
void TestEngine::seconds(double s, double dt) { frames(static_cast<int>(std::lround(s / dt)), dt); }

}  // namespace testing_support
