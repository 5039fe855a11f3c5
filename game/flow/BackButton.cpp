#include "game/flow/BackButton.h"

#include "engine/runtime/Engine.h"
#include "game/audio/AudioManager.h"

namespace game {

void BackButton::describe(engine::Fields<BackButton>& f) {
    f("QuitAppDialog", &BackButton::QuitAppDialog);
    f("SceneNameToLoad", &BackButton::SceneNameToLoad);
    f.method("QuitApp", &BackButton::QuitApp);
    f.method("PlayMenuClick", &BackButton::PlayMenuClick);
}

// Held, not pressed: a key held over several frames clicks on each of them.
// Where the app cannot be quit there is no dialog to ask.
void BackButton::update() {
    if (!engine().input().key(engine::Key::Escape) || !QuitAppDialog || !engine().app().canQuit) return;
    PlayMenuClick();
    QuitAppDialog->setActive(true);
}

void BackButton::QuitApp() {
    PlayMenuClick();
    engine().quit();
}

void BackButton::PlayMenuClick() { AudioManager::PlayMusic(EnumAudioId::MenuClick); }

}  // namespace game
