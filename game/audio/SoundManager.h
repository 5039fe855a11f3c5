#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/PerRun.h"

namespace game {

// A small player with one effects source and one music source. Kept for
// scenes that want to play a clip directly; the game itself goes through
// the audio manager.
class SoundManager : public engine::Component {
public:
    static inline PerRun<engine::Handle<SoundManager>> Instance{engine::Handle<SoundManager>()};

    engine::Handle<engine::AudioSource> EffectsSource;
    engine::Handle<engine::AudioSource> MusicSource;
    float LowPitchRange = 0.95f;
    float HighPitchRange = 1.05f;

    static void describe(engine::Fields<SoundManager>& f);

    void awake() override;
    void Play(const std::string& clip);
    void PlayMusic(const std::string& clip);
    void RandomSoundEffect(const std::vector<std::string>& clips);
};

}  // namespace game
