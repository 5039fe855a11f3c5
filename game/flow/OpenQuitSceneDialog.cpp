/*
 * Serves the quit dialog's buttons: pausing and resuming go through GamePause, while leaving
 * clicks and loads the chosen scene directly.
 */
#include "game/flow/OpenQuitSceneDialog.h"

#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GamePause.h"

namespace game {

void OpenQuitSceneDialog::describe(engine::Fields<OpenQuitSceneDialog>& f) {
    f("PadRig", &OpenQuitSceneDialog::PadRig);
    f("SceneToLoad", &OpenQuitSceneDialog::SceneToLoad);
    f.method("pauseGame", &OpenQuitSceneDialog::pauseGame);
    f.method("resumeGame", &OpenQuitSceneDialog::resumeGame);
    f.method("LoadScene", &OpenQuitSceneDialog::LoadScene);
}

// Passing this component records its type as the one that paused, so resumeGame cannot undo a
// pause made by PauseResumeHelper.
void OpenQuitSceneDialog::pauseGame() { GamePause::pause(*this, PadRig); }

void OpenQuitSceneDialog::resumeGame() { GamePause::resume(*this, PadRig); }

void OpenQuitSceneDialog::LoadScene() {
    AudioManager::PlayMusic(EnumAudioId::MenuClick);
    engine().loadScene(SceneToLoad.name);
}

}  // namespace game
