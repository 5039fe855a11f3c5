/*
 * Reads one setting as the object awakes and deactivates the object if it is off; nothing here
 * switches it back on.
 */
#include "game/flow/ShownBySetting.h"

#include "engine/core/GameObject.h"
#include "game/flow/SettingSwitch.h"

namespace game {

void ShownBySetting::describe(engine::Fields<ShownBySetting>& f) { f("setting", &ShownBySetting::setting); }

void ShownBySetting::awake() {
    if (!SettingSwitch::isOn(engine(), setting)) gameObject().setActive(false);
}

}  // namespace game
