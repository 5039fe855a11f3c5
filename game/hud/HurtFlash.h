#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// A red vignette over the screen that flashes up whenever the player's
// health drops and fades away. Sits on the HUD's full-screen vignette image
// and only sets its opacity. Game time: a pause holds it.
class HurtFlash : public engine::Component {
public:
    float peak = 0.75f;  // opacity right after a hit
    float fade = 0.6f;   // seconds to clear

    static void describe(engine::Fields<HurtFlash>& f);

    void start() override;
    void update() override;

private:
    void show(float opacity);

    int lastHealth = 0;
    float opacity = 0;
};

}  // namespace game
