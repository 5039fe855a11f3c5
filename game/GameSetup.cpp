#include "game/GameSetup.h"

#include "engine/content/Content.h"
#include "engine/reflect/Registry.h"
#include "engine/runner/HeadlessRunner.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/EnumSceneWeatherClass.h"
#include "game/core/MySingleton.h"
#include "game/flow/GameOverHelper.h"
#include "game/flow/GameStarter.h"
#include "game/flow/LoadOnClick.h"
#include "game/flow/LoadSceneHelper.h"
#include "game/combat/BaseManager.h"
#include "game/player/PlayerMovement.h"
#include "game/soldiers/SoldierBase.h"

namespace {

void registerComponents() {
    auto& r = engine::Registry::global();
    r.add<MySingleton>("MySingleton");
    r.add<EnumSceneWeatherClass>("EnumSceneWeatherClass");
    r.add<AudioManager>("AudioManager");
    r.add<SoundManager>("SoundManager");
    r.add<PlayerMovement>("PlayerMovement");
    r.add<GameStarter>("GameStarter");
    r.add<LoadSceneHelper>("LoadSceneHelper");
    r.add<LoadOnClick>("LoadOnClick");
    r.add<GameOverHelper>("GameOverHelper");
    r.add<BaseManager>("BaseManager");
    r.add<SoldierBase>("SoldierBase");
}

void registerDumps() {
    engine::HeadlessRunner::addDump("player", [](engine::Engine& e, const engine::DumpRequest&) {
        MySingleton* state = MySingleton::Instance();
        if (!state) return nlohmann::json(nullptr);
        return engine::fieldListOf<ZamPlayer>().write(&state->zamPlayer, e.content().dumpContext());
    });
    engine::HeadlessRunner::addDump("state", [](engine::Engine&, const engine::DumpRequest&) {
        MySingleton* state = MySingleton::Instance();
        if (!state) return nlohmann::json(nullptr);
        return nlohmann::json{{"CommanderCollided", state->CommanderCollided}, {"PlaneCollided", state->PlaneCollided}};
    });
}

}  // namespace

void registerGame() {
    registerComponents();
    registerDumps();
}
