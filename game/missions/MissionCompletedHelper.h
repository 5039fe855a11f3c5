#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The continue button of the mission-completed panel.
class MissionCompletedHelper : public engine::Component {
public:
    static void describe(engine::Fields<MissionCompletedHelper>& f);

    void GoToMainMenu();
};

}  // namespace game
