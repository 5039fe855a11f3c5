#include "game/flow/FlowComponents.h"

#include "engine/reflect/Registry.h"
#include "game/flow/GameOverHelper.h"
#include "game/flow/GameStarter.h"
#include "game/flow/LoadOnClick.h"
#include "game/flow/LoadSceneHelper.h"

void registerFlowComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    r.add<GameStarter>("GameStarter");
    r.add<LoadSceneHelper>("LoadSceneHelper");
    r.add<LoadOnClick>("LoadOnClick");
    r.add<GameOverHelper>("GameOverHelper");
}
