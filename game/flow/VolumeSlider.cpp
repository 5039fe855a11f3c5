/*
 * Translates between a slider's fraction and the whole percentage kept in the game state. start()
 * loads the stored number into the knob and the label, then subscribes changed(), which passes
 * every movement on to the audio but writes to the state only once the knob has settled.
 */
#include "game/flow/VolumeSlider.h"

#include <cmath>
#include <string>

#include "engine/services/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"

namespace game {

void VolumeSlider::describe(engine::Fields<VolumeSlider>& f) {
    f("group", &VolumeSlider::group);
    f("percentLabel", &VolumeSlider::percentLabel);
}

void VolumeSlider::start() {
    slider_ = getComponent<engine::Slider>();
    MySingleton* state = MySingleton::Instance();
    if (!slider_ || !state) {
        engine::Log::error("VolumeSlider on '" + gameObject().path() + "' needs a Slider beside it and the game state");
        return;
    }
    const int percent = group == engine::MixGroup::Music ? state->GetMusicVolume() : state->GetSoundEffectsVolume();
    slider_->setValue(static_cast<float>(percent) / 100, false);
    showPercent(percent);
    // The slider keeps this callback, so it captures a handle, not a bare this, and does nothing
    // once the component is gone.
    slider_->addChangeHandler([self = engine::Handle<VolumeSlider>(this)](float value, bool settled) {
        if (VolumeSlider* me = self.get()) me->changed(value, settled);
    });
}

void VolumeSlider::changed(float value, bool settled) {
    // Rounded to a whole percent before use, so what is heard, shown and stored agree: 0.756
    // becomes 76, and the audio gets 0.76.
    const int percent = static_cast<int>(std::lround(value * 100));
    AudioManager::setVolume(group, static_cast<float>(percent) / 100);
    showPercent(percent);
    if (!settled) return;
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    if (group == engine::MixGroup::Music) {
        state->SetMusicVolume(percent);
    } else {
        state->SetSoundEffectsVolume(percent);
    }
    if (state->GetSoundEffects()) AudioManager::PlayMusic(EnumAudioId::MenuClick);
}

void VolumeSlider::showPercent(int percent) {
    if (percentLabel) percentLabel->text = std::to_string(percent) + "%";
}

}  // namespace game
