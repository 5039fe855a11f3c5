#pragma once
#include <string>

#include "tests/support/GameTestEngine.h"

namespace testing_support {

// An engine over the game's content folder, with the whole game registered.
class GameContentEngine : public GameTestEngine {
public:
    explicit GameContentEngine(engine::PlatformKind platform = engine::PlatformKind::Android)
        : GameTestEngine(platform, SNOWFRONT_CONTENT_DIR) {}
};

// A fixture scene of tests/data, for an engine over the game's own content
// (so that the scene can place the game's real templates).
inline std::string fixtureSceneFile(const std::string& name) {
    return std::string(SNOWFRONT_TEST_DATA) + "/content/scenes/" + name + ".json";
}

}  // namespace testing_support
