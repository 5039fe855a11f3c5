#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/audio/PcmSound.h"
#include "engine/services/DiskCache.h"

namespace engine {

// Reads a sound by name from a sounds folder: <name>.json, a synth recipe,
// or <name>.wav, 16-bit PCM.
class SoundLoader {
public:
    static constexpr std::uintmax_t maxRecipeBytes = 1u << 20;
    static constexpr std::uintmax_t maxWavBytes = 24u << 20;
    static constexpr int maxJsonDepth = 16;

    // Throws ContentError naming the file ("sounds/<name>.json") and the place in it.
    // A recipe's samples are kept in `cache` under its text's hash, so the
    // next run reads them instead of synthesising them again.
    static PcmSound load(const std::filesystem::path& soundsDir, std::string_view name, const DiskCache& cache = DiskCache());
};

}  // namespace engine
