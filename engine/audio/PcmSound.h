#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded or synthesised sound: mono 16-bit samples at a sample rate.
struct PcmSound {
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace engine
