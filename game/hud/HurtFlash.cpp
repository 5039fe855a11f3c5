/*
 * Compares the player's health with that of the previous frame: a drop sets the opacity to peak,
 * otherwise it falls evenly to 0. A further hit during the fade starts it again from peak.
 */
#include "game/hud/HurtFlash.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/MySingleton.h"

namespace game {

void HurtFlash::describe(engine::Fields<HurtFlash>& f) {
    f("peak", &HurtFlash::peak);
    f("fade", &HurtFlash::fade);
}

void HurtFlash::start() {
    if (MySingleton* state = MySingleton::Instance()) lastHealth = state->zamPlayer.Health;
    show(0);
}

void HurtFlash::update() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    const int health = state->zamPlayer.Health;
    if (health < lastHealth) {
        opacity = peak;
    } else if (fade > 0) {
        // With peak 0.75 and fade 0.6, a frame of 0.1 s takes off 0.125, so six such frames clear
        // it.
        opacity = std::max(0.0f, opacity - peak * engine().time().deltaTime() / fade);
    } else {
        opacity = 0;
    }
    // Follows rises too, so after healing from 40 to 70 a hit down to 60 still flashes.
    lastHealth = health;
    show(opacity);
}

void HurtFlash::show(float value) {
    if (auto* image = getComponent<engine::Image>()) image->color.a = value;
}

}  // namespace game
