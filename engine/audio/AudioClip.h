#pragma once
#include <cstddef>
#include <string>

#include "engine/audio/PcmSound.h"

namespace engine {

// A sound ready to play: its samples live in one OpenAL buffer, uploaded
// once. Made by AudioSystem, whose context must be current.
class AudioClip {
public:
    // Throws GameError when OpenAL refuses the samples.
    AudioClip(std::string name, const PcmSound& sound);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return frameCount_; }
    double duration() const { return static_cast<double>(frameCount_) / sampleRate_; }
    unsigned buffer() const { return buffer_; }

private:
    std::string name_;
    int sampleRate_;
    std::size_t frameCount_;
    unsigned buffer_ = 0;
};

}  // namespace engine
