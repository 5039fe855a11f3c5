#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Shows the lock signs of the mission-selection screen by the completed
// missions. It only shows: the scene loader is what refuses a locked mission.
class MissionButtonHandler : public engine::Component {
public:
    engine::Handle<engine::GameObject> Mission2Locked;
    engine::Handle<engine::GameObject> Mission3Locked;
    engine::Handle<engine::GameObject> BonusMissionLockedSign;
    engine::Handle<engine::GameObject> JuntusrantaMissionLockedSign;

    static void describe(engine::Fields<MissionButtonHandler>& f);

    void start() override;
};

}  // namespace game
