#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumZamSceneClass.h"

namespace game {

// Shows a mission's check mark once the mission has been completed.
class BonusMissionCheckMarkHandler : public engine::Component {
public:
    EnumZamScene scene = EnumZamScene::TrainingCamp;
    engine::Handle<engine::GameObject> checkMark;

    static void describe(engine::Fields<BonusMissionCheckMarkHandler>& f);

    void start() override;
};

}  // namespace game
