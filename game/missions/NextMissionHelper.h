#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// On the mission-completed panel: shows its next-mission button, pointing the
// button's LoadSceneHelper at the next mission of the map's chain, when the
// stored progress opens that mission; after the last mission of a chain the
// button stays hidden. It looks in its start-up, the frame after the panel
// shows, since the completion that opens the next mission is stored in the
// same step that shows the panel, after it.
class NextMissionHelper : public engine::Component {
public:
    engine::Handle<engine::GameObject> NextButton;  // inactive in the scene

    static void describe(engine::Fields<NextMissionHelper>& f);

    void start() override;
};

}  // namespace game
