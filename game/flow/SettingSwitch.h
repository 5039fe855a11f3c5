#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "game/core/EnumSwitchedSetting.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

// A button of the settings screen that switches one setting on and off, its
// state written in `stateLabel` ("ON" or "OFF"). Where the setting means
// nothing (full screen on a phone, in a browser or headless) the switch hides
// its object.
class SettingSwitch : public engine::Component {
public:
    EnumSwitchedSetting setting = EnumSwitchedSetting::FpsCounter;
    engine::Handle<engine::Text> stateLabel;

    static void describe(engine::Fields<SettingSwitch>& f);

    static bool available(engine::Engine& engine, EnumSwitchedSetting setting);
    static bool isOn(engine::Engine& engine, EnumSwitchedSetting setting);
    static void setOn(engine::Engine& engine, EnumSwitchedSetting setting, bool on);

    void awake() override;
    void start() override;
    // Full screen also changes by the window's own keys (F11): the label follows.
    void update() override;

    void Toggle();

private:
    void showState();
};

}  // namespace game
