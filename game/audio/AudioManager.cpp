/*
 * Plays sounds by id: static calls find the one registered manager, look up its entry for the id
 * and act on that entry's source. awake() registers the first manager and builds the sources, so a
 * play asked for earlier logs an error and does nothing. A lowered volume is put back by a timer
 * that update() checks, while fades run as routines over several frames. One fade out and one fade
 * in may be under way at a time, each guarded by its own flag.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace game {

using engine::Log;

void AudioManager::describe(engine::Fields<AudioManager>& f) { f("audioFiles", &AudioManager::audioFiles); }

AudioManager* AudioManager::registered() { return instance->get(); }

AudioFile* AudioManager::find(EnumAudioId audioId) {
    for (AudioFile& file : audioFiles) {
        // When two entries share an id, the later one cannot be reached by id, though awake()
        // still gives it a source.
        if (file.audioID == audioId) return &file;
    }
    return nullptr;
}

AudioFile* AudioManager::entryOrLog(EnumAudioId audioId) {
    AudioManager* manager = registered();
    if (!manager) {
        // As for a play: a scene started on its own, not through the main menu.
        Log::error("Sound name " + engine::enumName(audioId) + " not found. Game propably not started from main");
        return nullptr;
    }
    AudioFile* file = manager->find(audioId);
    if (!file) Log::error("Sound name" + engine::enumName(audioId) + "not found!");
    return file;
}

void AudioManager::awake() {
    if (registered()) {
        // The main menu came again with its own copy; the first manager stays.
        engine().destroy(&gameObject());
        return;
    }
    instance = engine::Handle<AudioManager>(this);
    engine().keepAcrossLoads(&gameObject());
    for (AudioFile& file : audioFiles) {
        // A source for each entry lets different sounds overlap and keep their own volume, loop
        // and pitch.
        auto* source = gameObject().addComponent<engine::AudioSource>();
        file.source = source;
        source->setClip(file.audioClip);
        source->setVolume(file.volume);
        source->setLoop(file.isLooping);
        source->setGroup(file.isGameMusic ? engine::MixGroup::Music : engine::MixGroup::Effects);
        // Starts the source directly instead of through PlayMusic(), so neither the sound-effects
        // switch nor the random pitch applies here.
        if (file.playOnAwake) source->play();
    }
}

void AudioManager::update() {
    if (timerIsSet && engine().time().time() >= timeToReset) {
        ResetVol();
        timerIsSet = false;
    }
}

// A looping effect (a tank's engine, a burning house) belongs to the map that
// started it; the music is the manager's own and plays on.
void AudioManager::onSceneUnloading() {
    for (AudioFile& file : audioFiles) {
        if (file.isLooping && !file.isGameMusic && file.source && file.source->isPlaying()) file.source->stop();
    }
}

void AudioManager::ResetVol() {
    // Restores the volume saved by LowerVolume(). The flag below is cleared even if the source has
    // gone, since otherwise every later lowering would be refused.
    if (AudioFile* file = find(tmpName); file && file->source) file->source->setVolume(tmpVol);
    isLowered = false;
}

void AudioManager::setEnableSoundEffects(bool val) { enableSoundEffects = val; }

void AudioManager::setVolume(engine::MixGroup group, float volume) {
    AudioManager* manager = registered();
    if (!manager) return;
    if (auto* audio = manager->engine().findSystem<engine::AudioSystem>()) audio->setGroupVolume(group, volume);
}

void AudioManager::PlayMusic(EnumAudioId audioId) {
    AudioManager* manager = registered();
    if (!manager) {
        Log::error("Sound name " + engine::enumName(audioId) + " not found. Game propably not started from main");
        return;
    }
    AudioFile* file = manager->find(audioId);
    if (!file) {
        Log::error("Sound name " + engine::enumName(audioId) + " not found!");
        return;
    }
    if (!file->source) return;
    if (!file->isGameMusic) {
        // The switch is tested when a play is asked for, so turning it off does not silence
        // effects that are already sounding.
        if (!*enableSoundEffects) return;
        if (file->addRandomness) file->source->setPitch(manager->engine().random().range(0.95f, 1.05f));
    }
    file->source->priority = 1;
    file->source->play();
}

void AudioManager::StopMusic(EnumAudioId audioId) {
    if (AudioFile* file = entryOrLog(audioId); file && file->source) file->source->stop();
}

void AudioManager::PauseMusic(EnumAudioId audioId) {
    if (AudioFile* file = entryOrLog(audioId); file && file->source) file->source->pause();
}

void AudioManager::UnPauseMusic(EnumAudioId audioId) {
    if (AudioFile* file = entryOrLog(audioId); file && file->source) file->source->unPause();
}

bool AudioManager::IsPlaying(EnumAudioId audioId) {
    AudioManager* manager = registered();
    AudioFile* file = manager ? manager->find(audioId) : nullptr;
    // A missing manager and a missing entry are handled alike: both are logged and count as not
    // playing.
    if (!file) {
        Log::error("IsPlaying: Sound name " + engine::enumName(audioId) + " not found!");
        return false;
    }
    return file->source && file->source->isPlaying();
}

void AudioManager::LowerVolume(EnumAudioId audioId, float _duration) {
    AudioManager* manager = registered();
    // One lowering at a time: a second would overwrite tmpName and tmpVol, and the first sound
    // would never get its volume back. With no manager the call goes on, so that entryOrLog() can
    // log it.
    if (manager && manager->isLowered) return;
    AudioFile* file = entryOrLog(audioId);
    if (!file || !file->source) return;
    // A non-null file proves that the manager exists, so it needs no further check from here on.
    manager->tmpName = audioId;
    // Saves the entry's set-up volume, not the source's current one. With both at 0.9, the source
    // drops to 0.3 and ResetVol() later returns it to 0.9.
    manager->tmpVol = file->volume;
    manager->timeToReset = static_cast<float>(manager->engine().time().time()) + _duration;
    manager->timerIsSet = true;
    file->source->setVolume(file->source->volume / 3);
    manager->isLowered = true;
}

void AudioManager::FadeOut(EnumAudioId audioId, float duration) {
    if (AudioManager* manager = registered()) {
        manager->startRoutine(manager->IFadeOut(audioId, duration));
    } else {
        Log::error("Sound name" + engine::enumName(audioId) + "not found!");
    }
}

void AudioManager::FadeIn(EnumAudioId audioId, float targetVolume, float duration) {
    if (AudioManager* manager = registered()) {
        manager->startRoutine(manager->IFadeIn(audioId, targetVolume, duration));
    } else {
        Log::error("Sound name" + engine::enumName(audioId) + "not found!");
    }
}

// Hands out a handle, not a plain pointer, because the fades keep it across frames and must notice
// when the source is gone.
engine::Handle<engine::AudioSource> AudioManager::fadeSource(EnumAudioId audioId) {
    AudioFile* file = find(audioId);
    if (!file || !file->source) {
        Log::error("Sound name" + engine::enumName(audioId) + "not found!");
        return nullptr;
    }
    return file->source;
}

engine::Routine AudioManager::IFadeOut(EnumAudioId audioId, float duration) {
    const std::string name = engine::enumName(audioId);
    engine::Handle<engine::AudioSource> source = fadeSource(audioId);
    if (!source) {
        co_await engine::nextFrame();
        co_return;
    }
    // A second fade out is not queued: its sound stops at once, and the fade already running keeps
    // the flag.
    if (fadeOut) {
        Log::info("Could not handle two fade outs at once : " + name + " , " + fadeOutUsedString + "! Stopped the music " + name);
        StopMusic(audioId);
        co_return;
    }
    fadeOut = true;
    // The starting volume is kept because the source's own volume shrinks at each step; taking a
    // share of that instead would slow the fade as it went on.
    const float startVolume = source->volume;
    fadeOutUsedString = name;
    for (;;) {
        if (!source) co_return;
        if (source->volume > 0) {
            // Each frame takes off its share of the starting volume. From 0.8 over 2 seconds, a
            // frame of 0.02 seconds removes 0.008, so silence comes after about 100 frames.
            source->setVolume(source->volume - startVolume * engine().time().deltaTime() / duration);
            co_await engine::nextFrame();
        } else {
            source->stop();
            // The flag stays set for one more duration after the stop, so another fade out asked
            // for in that time is still turned away.
            co_await engine::seconds(duration);
            fadeOut = false;
            co_return;
        }
    }
}

engine::Routine AudioManager::IFadeIn(EnumAudioId audioId, float targetVolume, float duration) {
    const std::string name = engine::enumName(audioId);
    engine::Handle<engine::AudioSource> source = fadeSource(audioId);
    if (!source) {
        co_await engine::nextFrame();
        co_return;
    }
    // A second fade in starts its sound again without a ramp, through PlayMusic(), and so is
    // subject to the sound-effects switch if it is an effect.
    if (fadeIn) {
        Log::info("Could not handle two fade ins at once: " + name + " , " + fadeInUsedString + "! Played the music " + name);
        StopMusic(audioId);
        PlayMusic(audioId);
        co_return;
    }
    fadeIn = true;
    fadeInUsedString = name;
    // Silenced before it starts, so that nothing is heard at the old volume ahead of the first
    // step.
    source->setVolume(0);
    source->play();
    for (;;) {
        if (!source) co_return;
        if (source->volume < targetVolume) {
            source->setVolume(source->volume + engine().time().deltaTime() / duration);
            co_await engine::nextFrame();
        } else {
            co_await engine::seconds(duration);
            fadeIn = false;
            co_return;
        }
    }
}

}  // namespace game
