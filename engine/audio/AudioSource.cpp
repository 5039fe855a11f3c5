/*
 * Turns a component's public settings into calls on an OpenAL source borrowed from the audio
 * system's VoicePool. The first play() that gets past its checks claims a voice into source_, and
 * that id decides the rest: while it is 0 the state is Stopped, and stopping, pausing or applying
 * settings does nothing. Setters store their value first and then push it to the voice, so a value
 * set without a voice waits for the next play().
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Log.h"

namespace engine {

void AudioSource::describe(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip);
    f("volume", &AudioSource::volume, volumeRange);
    f("pitch", &AudioSource::pitch, pitchRange);
    f("loop", &AudioSource::loop);
    f("priority", &AudioSource::priority);
    f("playOnAwake", &AudioSource::playOnAwake);
    f("mute", &AudioSource::mute);
    f("group", &AudioSource::group);
    f.method("play", &AudioSource::play);
    f.method("stop", &AudioSource::stop);
    f.method("pause", &AudioSource::pause);
    f.method("unPause", &AudioSource::unPause);
}

void AudioSource::play() {
    // Sent before the checks, so a sound that stays silent for want of a clip, an audio system or
    // a voice is still reported.
    emit("play");
    if (!isActiveAndEnabled()) {
        warnOnce("is not active and enabled, so it does not play");
        return;
    }
    AudioSystem* system = audio();
    if (!system) return;
    if (clip.empty()) {
        warnOnce("has no clip to play");
        return;
    }
    const AudioClip* loaded = system->clip(clip);
    if (!loaded) {
        warnOnce("cannot play clip '" + clip + "' (see the error above); it stays silent");
        return;
    }
    if (!source_) source_ = system->voices().claim(*this);
    if (!source_) return;  // every voice carries a more important sound
    // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped first;
    // this also makes a replay start from the beginning. Settings go in before the start, so that
    // nothing is heard at the voice's previous gain or pitch.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(loaded->buffer()));
    applySettings();
    system->voices().start(source_);
}

void AudioSource::stop() {
    if (state() == State::Stopped) return;
    voices()->stop(source_);
    emit("stop");
}

void AudioSource::pause() {
    if (state() != State::Playing) return;
    voices()->pause(source_);
    emit("pause");
}

void AudioSource::unPause() {
    if (state() != State::Paused) return;
    voices()->start(source_);
    emit("unpause");
}

bool AudioSource::isPlaying() const { return state() == State::Playing; }

void AudioSource::setClip(std::string name) {
    if (name == clip) return;
    // Comes before the name changes, so that the stop event still carries the old clip. Setting
    // the same name returns above and leaves a playing sound alone.
    stop();
    clip = std::move(name);
}

void AudioSource::setVolume(float v) {
    // A source's volume is a gain from silent to full; fades may step past either end.
    volume = volumeRange.clamp(v);
    applySettings();
}

void AudioSource::setPitch(float p) {
    pitch = p;
    applySettings();
}

void AudioSource::setLoop(bool on) {
    loop = on;
    applySettings();
}

void AudioSource::setMute(bool on) {
    mute = on;
    applySettings();
}

void AudioSource::setGroup(MixGroup g) {
    group = g;
    applySettings();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (!source_) return;
    if (AudioSystem* system = engine().findSystem<AudioSystem>()) system->voices().release(*this);
    source_ = 0;
}

AudioSource::State AudioSource::state() const {
    if (!source_) return State::Stopped;
    // A sound held while the game is away still plays, as the game sees it.
    if (voices()->isHeld(source_)) return State::Playing;
    // A source that was never started reports AL_INITIAL, which falls through to Stopped.
    ALint s = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    if (s == AL_PLAYING) return State::Playing;
    return s == AL_PAUSED ? State::Paused : State::Stopped;
}

// Only asked while the source has a voice, which only an audio system gives.
VoicePool* AudioSource::voices() const { return &engine().system<AudioSystem>().voices(); }

AudioSystem* AudioSource::audio() {
    AudioSystem* system = engine().findSystem<AudioSystem>();
    if (!system) warnOnce("finds no AudioSystem in the engine; it stays silent");
    return system;
}

void AudioSource::applySettings() {
    if (!source_) return;
    // A volume of 0.5 in a group at 0.4 gives a gain of 0.2.
    const float level = guard_(volume, volumeRange, gameObject(), "AudioSource.volume") * engine().system<AudioSystem>().groupVolume(group);
    alSourcef(source_, AL_GAIN, mute ? 0.0f : level);
    alSourcef(source_, AL_PITCH, guard_(pitch, pitchRange, gameObject(), "AudioSource.pitch"));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::emit(const char* op) const { AudioEvents::emit(AudioEvent{op, clip, mute ? 0.0f : volume, pitch}); }

void AudioSource::warnOnce(const std::string& problem) {
    // Remembers only the latest problem: the same one repeated is logged once, but problems A, B,
    // A give three warnings.
    if (problem == lastWarning_) return;
    lastWarning_ = problem;
    Log::warning("AudioSource on '" + gameObject().path() + "' " + problem);
}

}  // namespace engine
