#pragma once
#include "engine/core/Component.h"

namespace game {

// On the main menu: prepares the game state and starts the music by the stored settings.
class GameStarter : public engine::Component {
public:
    void start() override;
};

}  // namespace game
