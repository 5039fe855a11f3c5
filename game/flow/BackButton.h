#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The phone's back key (Escape) opens the quit-application dialog, where the
// app can be quit (App::canQuit); the dialog's buttons quit or just click.
class BackButton : public engine::Component {
public:
    engine::Handle<engine::GameObject> QuitAppDialog;
    std::string SceneNameToLoad;

    static void describe(engine::Fields<BackButton>& f);

    void update() override;

    void QuitApp();
    void PlayMenuClick();
};

}  // namespace game
