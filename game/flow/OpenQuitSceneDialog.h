#pragma once
#include <string>

#include "engine/content/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The mission's quit dialog: pauses behind it, resumes when the player stays,
// and leaves for SceneToLoad (the time scale is left as it is).
class OpenQuitSceneDialog : public engine::Component {
public:
    engine::Handle<engine::GameObject> PadRig;
    engine::SceneName SceneToLoad{"MainMenu"};

    static void describe(engine::Fields<OpenQuitSceneDialog>& f);

    void pauseGame();
    void resumeGame();
    void LoadScene();
};

}  // namespace game
