/*
 * Polls the flags of the HouseManager on the same object and turns them into two remembered
 * moments, when the fire caught and when the house fell. Flame and smoke sizes are then computed
 * from the time since those moments, not stepped from frame to frame.
 */
#include "game/combat/HouseBurnLook.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/combat/HouseManager.h"

namespace game {

namespace {
constexpr float smallestFlame = 0.25f;  // scale of a flame as it catches
}  // namespace

void HouseBurnLook::describe(engine::Fields<HouseBurnLook>& f) {
    f("roofFire", &HouseBurnLook::roofFire);
    f("smoke", &HouseBurnLook::smoke);
    f("ruinSprite", &HouseBurnLook::ruinSprite);
    f("spreadSeconds", &HouseBurnLook::spreadSeconds);
    f("growSeconds", &HouseBurnLook::growSeconds);
    f("dieDownSeconds", &HouseBurnLook::dieDownSeconds);
    f("smoulder", &HouseBurnLook::smoulder);
}

void HouseBurnLook::update() {
    const auto* house = getComponent<HouseManager>();
    if (!house) return;
    const double now = engine().time().time();
    // The flag stays set, so `burning` makes sure the start time is taken once; otherwise the age
    // would restart each frame.
    if (!burning && house->ObjectiveAlreadyBeenHitByAMolotowCocktail) {
        burning = true;
        caughtAt = now;
        if (roofFire) roofFire->setActive(true);
        if (smoke) smoke->setActive(true);
    }
    if (!burning) return;
    // Reached only while burning. If both flags turn up in one update, both moments are the same
    // and the ruin still shows.
    if (!ruined && house->ObjectiveDestroyed) {
        ruined = true;
        ruinedAt = now;
        if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->sprite = ruinSprite;
    }
    showFlames(static_cast<float>(now - caughtAt), ruined ? static_cast<float>(now - ruinedAt) : 0);
}

// With the defaults, 4 seconds after the ruin dying is 0.5 and strength is 1 - 0.65 * 0.5 = 0.675.
void HouseBurnLook::showFlames(float age, float ruinAge) {
    const float dying = dieDownSeconds > 0 ? std::clamp(ruinAge / dieDownSeconds, 0.0f, 1.0f) : 1;
    const float strength = 1 - (1 - smoulder) * dying;
    if (smoke) {
        // Full size comes at 3.375 seconds with the defaults (0.25 + 3.375 / 4.5). The floor of
        // 0.01 prevents division by zero.
        const float s = std::min(1.0f, smallestFlame + age / std::max(spreadSeconds + growSeconds, 0.01f));
        smoke->transform().setLocalScale({s, s, 1});
    }
    if (!roofFire) return;
    const std::size_t count = roofFire->childCount();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* flame = roofFire->child(i);
        // The flames catch one after another, from the first child on.
        const float catches = count > 1 ? spreadSeconds * static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        // Four flames with a spread of 3 catch at 0, 1, 2 and 3 seconds. At age 1.75 the second is
        // half grown, so its scale before dying down is 0.25 + 0.75 * 0.5 = 0.625.
        const float grown = growSeconds > 0 ? std::clamp((age - catches) / growSeconds, 0.0f, 1.0f) : (age >= catches ? 1.0f : 0.0f);
        flame->setActive(age >= catches);
        const float s = (smallestFlame + (1 - smallestFlame) * grown) * strength;
        flame->transform().setLocalScale({s, s, 1});
    }
}

}  // namespace game
