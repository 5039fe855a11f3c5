/*
 * Keeps three things in step for music and for sound effects: the flag in the shared game state,
 * what AudioManager does, and the icon that marks the setting as off. start only brings the icons
 * in line with the stored flags; the toggles change all three.
 */
#include "game/flow/SettingsHelper.h"

#include "game/audio/AudioManager.h"
#include "game/core/MySingleton.h"

namespace game {

namespace {
// An icon left unassigned is skipped, so the toggles work without one.
void show(const engine::Handle<engine::GameObject>& icon, bool visible) {
    if (icon) icon->setActive(visible);
}
}  // namespace

void SettingsHelper::describe(engine::Fields<SettingsHelper>& f) {
    f("MusicOffIcon", &SettingsHelper::MusicOffIcon);
    f("SoundEffectsOffIcon", &SettingsHelper::SoundEffectsOffIcon);
    f.method("ToggleMusic", &SettingsHelper::ToggleMusic);
    f.method("ToggleSoundEffects", &SettingsHelper::ToggleSoundEffects);
}

void SettingsHelper::start() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    // The icon means "off", hence the negation.
    show(MusicOffIcon, !state->GetMusic());
    show(SoundEffectsOffIcon, !state->GetSoundEffects());
}

void SettingsHelper::ToggleMusic() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    // The click belongs to the sound effects, so it depends on their flag and not on the music's.
    if (state->GetSoundEffects()) AudioManager::PlayMusic(EnumAudioId::MenuClick);
    const bool on = !state->GetMusic();
    state->SetMusic(on);
    if (on) {
        AudioManager::PlayMusic(EnumAudioId::GameMusic);
    } else {
        AudioManager::StopMusic(EnumAudioId::GameMusic);
    }
    show(MusicOffIcon, !on);
}

// The click is asked for before the switch changes, so it sounds when
// switching effects off and not when switching them on.
void SettingsHelper::ToggleSoundEffects() {
    MySingleton* state = MySingleton::Instance();
    if (!state) return;
    const bool wasOn = state->GetSoundEffects();
    if (wasOn) AudioManager::PlayMusic(EnumAudioId::MenuClick);
    state->SetSoundEffects(!wasOn);
    // AudioManager is told separately from the state, just as GameStarter does with the stored
    // flag.
    AudioManager::setEnableSoundEffects(!wasOn);
    // The value from before the flip is right here: if effects were on, they are now off and the
    // mark appears.
    show(SoundEffectsOffIcon, wasOn);
}

}  // namespace game
