#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

// On the game-over screen: plays the current map again.
class GameOverHelper : public engine::Component {
public:
    static void describe(engine::Fields<GameOverHelper>& f);
    void ReloadCurrentScene();
};
