/*
 * Enters the menu, scene-loading, pause and settings components in the engine's global registry,
 * each under its class name as a string. GamePause is not among them, being a set of static
 * functions that those components call rather than a component itself.
 */
#include "game/flow/FlowComponents.h"

#include "engine/core/Registry.h"
#include "game/flow/BackButton.h"
#include "game/flow/GameOverHelper.h"
#include "game/flow/GameStarter.h"
#include "game/flow/LoadOnClick.h"
#include "game/flow/LoadSceneHelper.h"
#include "game/flow/OpenQuitSceneDialog.h"
#include "game/flow/PauseAvailability.h"
#include "game/flow/PauseOnFocusLoss.h"
#include "game/flow/PauseResumeHelper.h"
#include "game/flow/SettingSwitch.h"
#include "game/flow/SettingsHelper.h"
#include "game/flow/ShowHideHelper.h"
#include "game/flow/ShownBySetting.h"
#include "game/flow/ShownIfAppCanQuit.h"
#include "game/flow/VolumeSlider.h"

namespace game {

void registerFlowComponents() {
    [[maybe_unused]] auto& r = engine::Registry::global();
    // The string is separate from the template argument: renaming a class leaves its registered
    // name unchanged until the string is edited too, and whatever looks the type up by name
    // depends on that string.
    r.add<GameStarter>("GameStarter");
    r.add<LoadSceneHelper>("LoadSceneHelper");
    r.add<LoadOnClick>("LoadOnClick");
    r.add<GameOverHelper>("GameOverHelper");
    r.add<BackButton>("BackButton");
    r.add<OpenQuitSceneDialog>("OpenQuitSceneDialog");
    r.add<PauseResumeHelper>("PauseResumeHelper");
    r.add<PauseAvailability>("PauseAvailability");
    r.add<PauseOnFocusLoss>("PauseOnFocusLoss");
    r.add<SettingsHelper>("SettingsHelper");
    r.add<ShowHideHelper>("ShowHideHelper");
    r.add<ShownIfAppCanQuit>("ShownIfAppCanQuit");
    r.add<ShownBySetting>("ShownBySetting");
    r.add<SettingSwitch>("SettingSwitch");
    r.add<VolumeSlider>("VolumeSlider");
}

}  // namespace game
