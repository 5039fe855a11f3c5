#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumSwitchedSetting.h"

namespace game {

// Hides its object for the scene when the setting is off: the HUD's
// frame-rate counter, shown only to a player who switched it on.
class ShownBySetting : public engine::Component {
public:
    EnumSwitchedSetting setting = EnumSwitchedSetting::FpsCounter;

    static void describe(engine::Fields<ShownBySetting>& f);

    void awake() override;
};

}  // namespace game
