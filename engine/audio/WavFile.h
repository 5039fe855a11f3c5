#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

namespace engine {

// RIFF/WAVE files with 16-bit PCM samples, mono or stereo (stereo is mixed
// down to mono, since every sound of the game is played unpositioned).
class WavFile {
public:
    static constexpr int minSampleRate = 8000;
    static constexpr int maxSampleRate = 96000;
    static constexpr double maxSeconds = 60;

    // Throws ContentError naming `shownName` and the chunk at fault.
    static PcmSound decode(std::span<const std::uint8_t> bytes, const std::string& shownName);
    // A mono file of the sound.
    static std::vector<std::uint8_t> encode(const PcmSound& sound);
};

}  // namespace engine
