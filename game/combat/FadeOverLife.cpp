/*
 * Scales a sprite's opacity by a factor worked out afresh from the object's age, so uneven frames
 * cannot add up to an error.
 */
#include "game/combat/FadeOverLife.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace game {

void FadeOverLife::describe(engine::Fields<FadeOverLife>& f) {
    f("life", &FadeOverLife::life);
    f("fadeIn", &FadeOverLife::fadeIn);
    f("fadeOut", &FadeOverLife::fadeOut);
}

void FadeOverLife::awake() {
    born = engine().time().time();
    // Must be read before update() writes the opacity, or the fade would scale its own result.
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) baseOpacity = sprite->opacity();
    update();
}

void FadeOverLife::update() {
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setOpacity(baseOpacity * factorAt(engine().time().time() - born));
}

// The lower ramp wins: with life 2, fadeIn 0.5 and fadeOut 1, age 0.25 gives min(0.5, 1.75) = 0.5.
float FadeOverLife::factorAt(double age) const {
    const auto a = static_cast<float>(age);
    const float rising = fadeIn > 0 ? a / fadeIn : 1;
    const float falling = fadeOut > 0 ? (life - a) / fadeOut : (a < life ? 1.0f : 0.0f);
    return std::clamp(std::min(rising, falling), 0.0f, 1.0f);
}

}  // namespace game
