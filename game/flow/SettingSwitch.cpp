/*
 * Shows and flips one setting, which is kept elsewhere: full screen in the app's window, the FPS
 * counter in the shared game state. The static functions choose between the two places, and the
 * label is always written from what isOn reads back.
 */
#include "game/flow/SettingSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/services/WindowControl.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"

namespace game {

void SettingSwitch::describe(engine::Fields<SettingSwitch>& f) {
    f("setting", &SettingSwitch::setting);
    f("stateLabel", &SettingSwitch::stateLabel);
    f.method("Toggle", &SettingSwitch::Toggle);
}

bool SettingSwitch::available(engine::Engine& engine, EnumSwitchedSetting setting) {
    // Full screen needs a window object; other settings are available everywhere.
    return setting != EnumSwitchedSetting::FullScreen || engine.app().window;
}

bool SettingSwitch::isOn(engine::Engine& engine, EnumSwitchedSetting setting) {
    // Each value other than FullScreen falls through to the FPS counter, so a new setting needs
    // its own branch here and in setOn.
    if (setting == EnumSwitchedSetting::FullScreen) return engine.app().window && engine.app().window->fullscreen();
    MySingleton* state = MySingleton::Instance();
    return state && state->GetShowFps();
}

void SettingSwitch::setOn(engine::Engine& engine, EnumSwitchedSetting setting, bool on) {
    if (setting == EnumSwitchedSetting::FullScreen) {
        // The window keeps it for the next start itself.
        if (engine.app().window) engine.app().window->setFullscreen(on);
        return;
    }
    if (MySingleton* state = MySingleton::Instance()) state->SetShowFps(on);
}

void SettingSwitch::awake() {
    if (!available(engine(), setting)) gameObject().setActive(false);
}

void SettingSwitch::start() { showState(); }

void SettingSwitch::update() {
    // The FPS label needs no polling here, as Toggle rewrites it.
    if (setting == EnumSwitchedSetting::FullScreen) showState();
}

void SettingSwitch::Toggle() {
    // The click is asked for only while sound effects are on.
    if (MySingleton* state = MySingleton::Instance(); state && state->GetSoundEffects()) AudioManager::PlayMusic(EnumAudioId::MenuClick);
    setOn(engine(), setting, !isOn(engine(), setting));
    // Reads the setting again instead of assuming the switch worked: without a game state the
    // label stays "OFF".
    showState();
}

void SettingSwitch::showState() {
    if (stateLabel) stateLabel->text = isOn(engine(), setting) ? "ON" : "OFF";
}

}  // namespace game
