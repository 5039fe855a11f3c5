#include "game/GameSetup.h"

#include "engine/content/Content.h"
#include "engine/runner/HeadlessRunner.h"
#include "engine/runner/InputDriver.h"
#include "game/audio/GameAudioComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/combat/CombatComponents.h"
#include "game/core/CoreComponents.h"
#include "game/core/MySingleton.h"
#include "game/dialogs/DialogComponents.h"
#include "game/environment/EnvironmentComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/hud/HudComponents.h"
#include "game/missions/MissionComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/soldiers/SoldierComponents.h"
#include "game/vehicles/VehicleComponents.h"

namespace game {

namespace {

void registerComponents() {
    registerCoreComponents();
    registerGameAudioComponents();
    registerPlayerComponents();
    registerFlowComponents();
    registerCombatComponents();
    registerSoldierComponents();
    registerVehicleComponents();
    registerMissionComponents();
    registerHudComponents();
    registerDialogComponents();
    registerEnvironmentComponents();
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
    engine::HeadlessRunner::addDump("stats", [](engine::Engine& e, const engine::DumpRequest&) {
        MySingleton* state = MySingleton::Instance();
        if (!state) return nlohmann::json(nullptr);
        return engine::fieldListOf<RunStats>().write(&state->runStats, e.content().dumpContext());
    });
}

}  // namespace

void registerGame() {
    registerComponents();
    registerDumps();
    engine::InputDriver::setAutopilot([] { return std::make_unique<Autopilot>(); });
}

}  // namespace game
