#include "tests/support/GameTestEngine.h"

#include "engine/setup/EngineSetup.h"
#include "game/GameSetup.h"

namespace testing_support {

namespace {
// Registration runs before the engine exists, so that its first scene can use every class.
std::filesystem::path registered(std::filesystem::path contentDir) {
    engine::registerEngineComponents();
    game::registerGame();
    return contentDir;
}
}  // namespace

GameTestEngine::GameTestEngine(engine::PlatformKind platform, std::filesystem::path contentDir)
    : TestEngine(platform, registered(std::move(contentDir))) {
    engine::installCoreSystems(**this, false);
}

}  // namespace testing_support
