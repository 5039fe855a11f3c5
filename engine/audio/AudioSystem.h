#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <AL/alc.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixGroup.h"
#include "engine/audio/VoicePool.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Sound output through OpenAL, and the cache of clips from content/sounds.
//
// Loopback mode (headless runs and tests) mixes into memory: each frame's
// audioUpdate() renders exactly that frame's unscaled duration of samples, so
// playback follows the game's clock and not the wall clock. Device mode plays
// on the default output device, and falls back to loopback (with a warning)
// when there is none, so that a machine without a sound card still runs.
// One runs at a time, like the engine: OpenAL has one current context.
//
// While the game has no focus (Input::hasFocus) nothing is heard: the device
// is paused when OpenAL can pause it (ALC_SOFT_pause_device), else, and in
// loopback mode, every sound is held where it is (VoicePool::hold), so the
// mix is silent. Sounds go on from there when the focus comes back. Sources
// keep their state as the game sees it, so AudioEvents and the trace show
// only what the game asked for; the log says when sound stops and goes on.
class AudioSystem : public EngineSystem {
public:
    enum class Mode { Loopback, Device };

    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;
    static constexpr int defaultMaxVoices = 32;

    // Makes its OpenAL context the current one; throws GameError when not
    // even the loopback device can be opened.
    AudioSystem(Engine& engine, Mode mode, int maxVoices = defaultMaxVoices);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The mode actually running (Loopback after a fallback).
    Mode mode() const { return mode_; }

    // The clip of that name, loaded on first use; null when it is missing or
    // broken. The error (file and place) is logged once per name.
    const AudioClip* clip(std::string_view name);

    VoicePool& voices() { return *voices_; }
    // The player's volume for a group of sounds, in [0, 1]; 1 until set.
    // A change is heard at once, also on the sounds playing.
    float groupVolume(MixGroup group) const;
    void setGroupVolume(MixGroup group, float volume);
    // Nothing is heard because the game has no focus.
    bool outputPaused() const { return outputPaused_; }

    // Loads every clip the scene and its templates can play, so that no
    // sound is synthesised in a frame of play.
    void sceneLoaded(Scene& scene, const SceneAssets& assets) override;
    void afterInput(Input& input) override;
    void audioUpdate() override;

    // Loopback mode: mixes `frames` more sample frames now (interleaved
    // stereo floats). Throws GameError in device mode.
    const std::vector<float>& render(std::size_t frames);
    // The block of the last render or audioUpdate.
    const std::vector<float>& lastRendered() const { return lastRendered_; }

private:
    bool openDevice();
    void openLoopback();
    void pauseOutput();
    void resumeOutput();

    Engine& engine_;
    Mode mode_;
    int maxVoices_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    // Device mode with ALC_SOFT_pause_device; null otherwise.
    using DeviceCall = void (*)(ALCdevice*);
    DeviceCall pauseDevice_ = nullptr;
    DeviceCall resumeDevice_ = nullptr;
    bool outputPaused_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    std::unique_ptr<VoicePool> voices_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // null: could not be loaded
    std::vector<float> lastRendered_;
    double renderedUpTo_;       // unscaled seconds mixed so far
    double pendingFrames_ = 0;  // the fraction of a frame still owed
};

}  // namespace engine
