#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Plays the current map again, with the clock running: the game-over screen's
// and the mission-completed panel's play-again buttons.
class GameOverHelper : public engine::Component {
public:
    static void describe(engine::Fields<GameOverHelper>& f);
    void ReloadCurrentScene();
};

}  // namespace game
