#pragma once
#include <string>
#include <vector>

#include "engine/audio/MixGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/audio/AudioFile.h"
#include "game/core/PerRun.h"

namespace game {

// The one player of all the game's sounds and music, asked by sound id
// through static operations. It comes with the main menu and outlives every
// later scene; a copy brought by a second visit to the menu removes itself.
class AudioManager : public engine::Component {
public:
    static inline PerRun<engine::Handle<AudioManager>> instance{engine::Handle<AudioManager>()};

    std::vector<AudioFile> audioFiles;

    static void describe(engine::Fields<AudioManager>& f);

    void awake() override;
    void update() override;
    void onSceneUnloading() override;

    static void setEnableSoundEffects(bool val);
    // The player's volume (0 to 1) for the music or for every effect, heard at once.
    static void setVolume(engine::MixGroup group, float volume);
    static void PlayMusic(EnumAudioId audioId);
    static void StopMusic(EnumAudioId audioId);
    static void PauseMusic(EnumAudioId audioId);
    static void UnPauseMusic(EnumAudioId audioId);
    static bool IsPlaying(EnumAudioId audioId);
    static void LowerVolume(EnumAudioId audioId, float _duration);
    static void FadeOut(EnumAudioId audioId, float duration);
    static void FadeIn(EnumAudioId audioId, float targetVolume, float duration);

    engine::Routine IFadeOut(EnumAudioId audioId, float duration);
    engine::Routine IFadeIn(EnumAudioId audioId, float targetVolume, float duration);

private:
    static AudioManager* registered();
    // The first entry for the id, or null.
    AudioFile* find(EnumAudioId audioId);
    // The registered manager's entry, logging "Sound name<id>not found!" when there is none.
    static AudioFile* entryOrLog(EnumAudioId audioId);
    // This manager's source for a fade, logging "Sound name<id>not found!" when there is none.
    engine::Handle<engine::AudioSource> fadeSource(EnumAudioId audioId);
    void ResetVol();

    float timeToReset = 0;
    bool timerIsSet = false;
    EnumAudioId tmpName = EnumAudioId::None;
    float tmpVol = 0;
    bool isLowered = false;
    bool fadeOut = false;
    bool fadeIn = false;
    std::string fadeInUsedString;
    std::string fadeOutUsedString;
    static inline PerRun<bool> enableSoundEffects{true};
};

}  // namespace game
