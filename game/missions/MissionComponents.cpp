/*
 * Enters the mission components in the engine's global registry, each type under a string name.
 */
#include "game/missions/MissionComponents.h"

#include "engine/core/Registry.h"
#include "game/missions/BonusMissionCheckMarkHandler.h"
#include "game/missions/BriefingText.h"
#include "game/missions/LockHint.h"
#include "game/missions/LockSignHelper.h"
#include "game/missions/MissionButtonHandler.h"
#include "game/missions/MissionCompletedHelper.h"
#include "game/missions/MissionDialogManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionSummary.h"
#include "game/missions/NextMissionHelper.h"
#include "game/missions/ObjectiveTextHandler.h"

namespace game {

void registerMissionComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    // The names are plain strings and are not derived from the types, so renaming a class leaves
    // its registered name as it was. A new component needs its own line here as well as its header
    // above.
    r.add<MissionManager>("MissionManager");
    r.add<MissionDialogManager>("MissionDialogManager");
    r.add<MissionButtonHandler>("MissionButtonHandler");
    r.add<BonusMissionCheckMarkHandler>("BonusMissionCheckMarkHandler");
    r.add<MissionCompletedHelper>("MissionCompletedHelper");
    r.add<MissionSummary>("MissionSummary");
    r.add<NextMissionHelper>("NextMissionHelper");
    r.add<ObjectiveTextHandler>("ObjectiveTextHandler");
    r.add<BriefingText>("BriefingText");
    r.add<LockSignHelper>("LockSignHelper");
    r.add<LockHint>("LockHint");
}

}  // namespace game
