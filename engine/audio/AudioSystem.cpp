/*
 * Owns the OpenAL device and context, the clips loaded from content/sounds and the pool of voices
 * that AudioSource plays on. A real device mixes on its own, while the loopback device mixes only
 * when asked, so audioUpdate renders as many frames as unscaled time has moved on. The constructor
 * makes the context current before it creates the voices, and the destructor takes things down in
 * the opposite order. Losing the focus freezes the output until it returns.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions; the browser's OpenAL has neither them nor a loopback device.
#if __has_include(<AL/alext.h>)
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#define SNOWFRONT_AL_LOOPBACK 1
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundLoader.h"
#include "engine/content/Content.h"
#include "engine/content/SceneAssets.h"
#include "engine/services/GameError.h"
#include "engine/services/Log.h"

namespace engine {

// renderedUpTo_ starts at the present time, so the first audioUpdate does not mix the time before
// the system existed. A voice count below 1 becomes 1.
AudioSystem::AudioSystem(Engine& engine, Mode mode, int maxVoices)
    : engine_(engine), mode_(mode), maxVoices_(maxVoices < 1 ? 1 : maxVoices), renderedUpTo_(engine.time().unscaledTime()) {
    if (mode_ == Mode::Device && !openDevice()) {
        Log::warning("no sound output device could be opened; sound is mixed without being heard");
        mode_ = Mode::Loopback;
    }
    if (mode_ == Mode::Loopback) openLoopback();
    alcMakeContextCurrent(context_);
    voices_ = std::make_unique<VoicePool>(maxVoices_);
}

AudioSystem::~AudioSystem() {
    // Sources hold buffers: voices go first, then the clips, then the context.
    voices_.reset();
    clips_.clear();
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool AudioSystem::openDevice() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES, maxVoices_, 0};
    context_ = alcCreateContext(device_, attributes);
    if (context_) {
        if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_TRUE) {
            // Looked up rather than linked: not every OpenAL exports them by name.
            pauseDevice_ = reinterpret_cast<DeviceCall>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
            resumeDevice_ = reinterpret_cast<DeviceCall>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
        }
        return true;
    }
    // Leaves device_ null again, so that the constructor can fall back to loopback.
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
}

void AudioSystem::openLoopback() {
#ifndef SNOWFRONT_AL_LOOPBACK
    throw GameError("this OpenAL has no loopback device (ALC_SOFT_loopback)");
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) throw GameError("OpenAL has no loopback device (ALC_SOFT_loopback)");
    device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device_) throw GameError("the OpenAL loopback device could not be opened");
    if (!alcIsRenderFormatSupportedSOFT(device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // Closed by hand before the throw: the exception leaves the constructor, so the destructor
        // will not run.
        alcCloseDevice(device_);
        throw GameError("the OpenAL loopback device cannot mix 44100 Hz stereo floats");
    }
    // No head-related filtering: the mix is the same whatever the machine's OpenAL settings.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_MONO_SOURCES,
                                 maxVoices_,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        alcCloseDevice(device_);
        throw GameError("the OpenAL loopback context could not be created");
    }
#endif
}

const AudioClip* AudioSystem::clip(std::string_view name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second.get();
    std::unique_ptr<AudioClip> loaded;
    try {
        loaded = std::make_unique<AudioClip>(std::string(name),
                                             SoundLoader::load(engine_.content().directory() / "sounds", name, engine_.diskCache()));
    } catch (const GameError& e) {
        Log::error(e.what());
    }
    // A failed load is stored as a null entry, so the file is tried and its error logged once;
    // later calls return null straight away.
    return clips_.emplace(std::string(name), std::move(loaded)).first->second.get();
}

void AudioSystem::sceneLoaded(Scene& /*scene*/, const SceneAssets& assets) {
    // Fills the cache during the scene load, so that the first play() of these sounds does not
    // have to load them.
    for (const std::string& name : assets.sounds) clip(name);
}

void AudioSystem::afterInput(Input& input) {
    // Goes on only when the focus has changed since the last call; otherwise each frame would
    // pause or resume again.
    if (input.hasFocus() == !outputPaused_) return;
    if (input.hasFocus()) {
        resumeOutput();
    } else {
        pauseOutput();
    }
}

void AudioSystem::pauseOutput() {
    outputPaused_ = true;
    // The device is paused only if it can also be resumed. Loopback mode looks up neither call, so
    // there the voices are held instead.
    if (pauseDevice_ && resumeDevice_) {
        pauseDevice_(device_);
    } else {
        voices_->hold();
    }
    Log::info("sound paused: the game lost the focus");
}

void AudioSystem::resumeOutput() {
    outputPaused_ = false;
    // The same test as in pauseOutput, so whichever way the sound was paused is the one undone.
    if (pauseDevice_ && resumeDevice_) {
        resumeDevice_(device_);
    } else {
        voices_->endHold();
    }
    Log::info("sound resumed: the game has the focus again");
}

void AudioSystem::audioUpdate() {
    if (mode_ != Mode::Loopback) return;
    const double now = engine_.time().unscaledTime();
    // At 44100 Hz a step of 1/144 s is 306.25 frames: 306 are rendered and 0.25 is carried over,
    // so every fourth step renders 307 and the mix does not fall behind the clock.
    pendingFrames_ += (now - renderedUpTo_) * sampleRate;
    renderedUpTo_ = now;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    render(static_cast<std::size_t>(whole));
}

// The result holds only until the next call, which refills the same vector. Zero frames give an
// empty one.
const std::vector<float>& AudioSystem::render(std::size_t frames) {
    if (mode_ != Mode::Loopback) throw GameError("only the loopback device renders on request");
    lastRendered_.resize(frames * channels);
#ifdef SNOWFRONT_AL_LOOPBACK
    if (frames > 0) alcRenderSamplesSOFT(device_, lastRendered_.data(), static_cast<ALCsizei>(frames));
#endif
    return lastRendered_;
}

float AudioSystem::groupVolume(MixGroup group) const { return group == MixGroup::Music ? musicVolume_ : effectsVolume_; }

void AudioSystem::setGroupVolume(MixGroup group, float volume) {
    // NaN and infinity become full volume, while finite values are clamped: 1.7 gives 1 and -0.5
    // gives 0.
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    (group == MixGroup::Music ? musicVolume_ : effectsVolume_) = level;
    // AudioSource reads its group's level only in applySettings, so sounds already playing need a
    // refresh to follow the change.
    voices_->refreshSettings();
}

}  // namespace engine
