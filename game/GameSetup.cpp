/*
 * Connects the game to the engine: registerGame registers the game's component types area by area,
 * and gameHooks builds the runner's hooks, which are three named dumps and a factory for the
 * autopilot. The dumps share MySingleton as their source and give JSON null while it has no
 * instance.
 */
#include "game/GameSetup.h"

#include "engine/content/Content.h"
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
    // A new group of components needs its call in this list, since registerGame does nothing
    // beyond it.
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

}  // namespace

void registerGame() { registerComponents(); }

engine::RunnerHooks gameHooks() {
    engine::RunnerHooks hooks;
    hooks.dumps["player"] = [](engine::Engine& e, const engine::DumpRequest&) {
        // Fetched on each call and not captured, so the hooks can be built before the singleton
        // exists.
        MySingleton* state = MySingleton::Instance();
        if (!state) return nlohmann::json(nullptr);
        return engine::fieldListOf<ZamPlayer>().write(&state->zamPlayer, e.content().dumpContext());
    };
    hooks.dumps["state"] = [](engine::Engine&, const engine::DumpRequest&) {
        MySingleton* state = MySingleton::Instance();
        if (!state) return nlohmann::json(nullptr);
        // These two flags are picked by hand, while the player and stats dumps follow their types'
        // field lists; another flag must be added here to show up.
        return nlohmann::json{{"CommanderCollided", state->CommanderCollided}, {"PlaneCollided", state->PlaneCollided}};
    };
    hooks.dumps["stats"] = [](engine::Engine& e, const engine::DumpRequest&) {
        MySingleton* state = MySingleton::Instance();
        if (!state) return nlohmann::json(nullptr);
        return engine::fieldListOf<RunStats>().write(&state->runStats, e.content().dumpContext());
    };
    hooks.autopilot = [] { return std::make_unique<Autopilot>(); };
    return hooks;
}

}  // namespace game
