#pragma once
#include "tests/support/TestEngine.h"

namespace testing_support {

// A TestEngine that runs the whole game headless: every engine and game
// component registered, and physics, loopback sound, UI and visibility
// installed, as the runner has them.
class GameTestEngine : public TestEngine {
public:
    explicit GameTestEngine(engine::PlatformKind platform = engine::PlatformKind::Android,
                            std::filesystem::path contentDir = defaultContentDir());
};

}  // namespace testing_support
