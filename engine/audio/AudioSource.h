#pragma once
#include <string>

#include "engine/audio/MixGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"

namespace engine {

class AudioSystem;
class VoicePool;

// Plays one clip from content/sounds. Sounds follow the unscaled clock, so
// they go on at time scale 0 (a paused game's menu still clicks). While the
// game has no focus the audio system holds every sound where it is; a held
// source still counts as playing. A clip that cannot be loaded leaves the
// source silent, with one warning.
//
// Every play() and every stop/pause/unPause that changes the state is
// reported to AudioEvents.
class AudioSource : public Component {
public:
    // What OpenAL is handed: a gain from silent to full, and a playback
    // speed above 0 (OpenAL Soft resamples no further than this).
    static constexpr NumberRange volumeRange{0, 1};
    static constexpr NumberRange pitchRange{0.01f, 10};

    std::string clip;
    float volume = 1;
    float pitch = 1;  // playback speed: 2 is an octave up and half as long
    bool loop = false;
    int priority = 128;        // 0 is the most important; a busy mixer drops the highest numbers first
    bool playOnAwake = false;  // plays each time the source becomes active and enabled
    bool mute = false;
    MixGroup group = MixGroup::Effects;  // heard at volume times that group's volume

    static void describe(Fields<AudioSource>& f);

    // From the beginning, also when already playing.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;

    // A new clip stops the current one; the next play() uses it.
    void setClip(std::string name);
    const std::string& clipName() const { return clip; }
    void setVolume(float v);  // kept within [0, 1]
    void setPitch(float p);
    void setLoop(bool on);
    void setMute(bool on);
    void setGroup(MixGroup g);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class VoicePool;
    enum class State { Stopped, Playing, Paused };

    State state() const;
    AudioSystem* audio();
    VoicePool* voices() const;
    void applySettings();
    void emit(const char* op) const;
    void warnOnce(const std::string& problem);
    // The pool gave this source's voice to a more important sound.
    void loseVoice() { source_ = 0; }

    unsigned source_ = 0;
    std::string lastWarning_;
    RangeGuard guard_;
};

}  // namespace engine
