#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumObjective.h"

namespace game {

// Pairs an objective with the HUD text that belongs to it; scenes carry it as data only.
class ObjectiveTextHandler : public engine::Component {
public:
    EnumObjective CompletedObjective = EnumObjective::FirstEnemySoldierKill;
    engine::Handle<engine::GameObject> CompletedObjectiveText;

    static void describe(engine::Fields<ObjectiveTextHandler>& f);
};

}  // namespace game
