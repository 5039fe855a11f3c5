#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The settings screen's music and sound-effects toggles, with the marks that
// show which of the two is off.
class SettingsHelper : public engine::Component {
public:
    engine::Handle<engine::GameObject> MusicOffIcon;
    engine::Handle<engine::GameObject> SoundEffectsOffIcon;

    static void describe(engine::Fields<SettingsHelper>& f);

    void start() override;

    void ToggleMusic();
    void ToggleSoundEffects();
};

}  // namespace game
