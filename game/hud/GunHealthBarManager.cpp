/*
 * Each frame shows or hides the overheat notice, cools the gun when a step is due, and copies the
 * temperature to the bar if it differs from the last one drawn. The temperature lives in the
 * shared player record, so cooling here changes it for every reader of that record.
 */
#include "game/hud/GunHealthBarManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Bar.h"
#include "game/core/Constants.h"
#include "game/core/MySingleton.h"

namespace game {

void GunHealthBarManager::describe(engine::Fields<GunHealthBarManager>& f) { f("healthBar", &GunHealthBarManager::healthBar); }

void GunHealthBarManager::start() { infoTextWeaponOverheat = engine().find("HUD/InfoCanvas/WeaponOverheat"); }

void GunHealthBarManager::update() {
    ZamPlayer& record = MySingleton::Instance()->zamPlayer;
    if (infoTextWeaponOverheat) infoTextWeaponOverheat->setActive(record.WeaponTemperature >= Constants::MAX_WEAPON_OVERHEAT);
    // Game time: the gun does not cool while the game is paused.
    const float now = static_cast<float>(engine().time().time());
    // The next step is timed from now, not from the previous deadline, so a long frame takes off a
    // single degree: after 2 s at 0.5 s per step, 1 and not 4.
    if (record.WeaponTemperature > 0 && now > nextCooling) {
        nextCooling = now + coolingEfficiency;
        record.WeaponTemperature -= 1;
    }
    if (record.WeaponTemperature == currentTemp) return;
    currentTemp = record.WeaponTemperature;
    if (healthBar) {
        healthBar->value = static_cast<float>(currentTemp);
        healthBar->maxValue = static_cast<float>(maxTemp);
    }
}

}  // namespace game
