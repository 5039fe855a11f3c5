#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The pause button and the pause panel's resume button. Pauses do not count:
// one resume after two pauses runs the game again.
class PauseResumeHelper : public engine::Component {
public:
    engine::Handle<engine::GameObject> padRig;

    static void describe(engine::Fields<PauseResumeHelper>& f);

    void pauseGame();
    void resumeGame();
};

}  // namespace game
