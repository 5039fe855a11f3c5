#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Hides its object where the player cannot leave the game from its menus (a
// browser tab has nothing to quit to): the main menu's Quit button.
class ShownIfAppCanQuit : public engine::Component {
public:
    static void describe(engine::Fields<ShownIfAppCanQuit>&) {}

    void awake() override;
};

}  // namespace game
