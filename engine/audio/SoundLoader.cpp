/*
 * Turns a sound name into samples. SoundLoader::load checks the name, settles which one file it
 * means and reads that whole under a size limit. A WAV is decoded directly; a recipe's bytes are
 * hashed and looked up in the disk cache, and are synthesised only when no usable entry is found.
 * encode and decode must agree on the byte layout of an entry.
 */
#include "engine/audio/SoundLoader.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SynthRecipe.h"
#include "engine/audio/WavFile.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"

namespace engine {
namespace {

// The size is checked before anything is read, so an oversized file never reaches memory. `shown`
// is the name used in errors.
std::vector<std::uint8_t> readFile(const std::filesystem::path& file, const std::string& shown, std::uintmax_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentError(shown, "", "cannot read the file (" + ec.message() + ")");
    if (size > maxBytes) throw ContentError(shown, "", "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shown, "", "cannot open the file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PcmSound synthesise(const std::vector<std::uint8_t>& bytes, const std::string& shown) {
    Json j;
    try {
        // A recipe is shallow; refuse deep nesting while parsing, before it costs anything.
        j = Json::parse(bytes, [&](int depth, Json::parse_event_t, Json&) {
            if (depth > SoundLoader::maxJsonDepth)
                throw ContentError(shown, "", "nesting deeper than " + std::to_string(SoundLoader::maxJsonDepth) + " levels");
            return true;
        });
    } catch (const Json::parse_error& e) {
        // Only the parser's own errors are reworded here; the ContentError for deep nesting passes
        // through with its message intact.
        throw ContentError(shown, "", std::string("malformed JSON: ") + e.what());
    }
    return SynthRecipe::read(j, shown).render();
}

constexpr std::uint64_t recipeSeed = 1;  // bump when synthesis changes, so old samples miss

// Depends on the recipe's bytes and not its name: identical recipes share an entry, and even a
// changed space makes a new one.
std::string cacheKey(const std::vector<std::uint8_t>& recipe) { return "sound-" + DiskCache::hex(DiskCache::hash(recipe, recipeSeed)); }

// The sample rate, then the samples, little-endian.
std::vector<std::uint8_t> encode(const PcmSound& sound) {
    std::vector<std::uint8_t> bytes(4 + 2 * sound.samples.size());
    // Lowest byte first: 44100 is 0xAC44, stored as 44 AC 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(sound.sampleRate) >> (8 * i));
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(sound.samples[i]);
        bytes[4 + 2 * i] = static_cast<std::uint8_t>(v);
        bytes[5 + 2 * i] = static_cast<std::uint8_t>(v >> 8);
    }
    return bytes;
}

// Returns nothing for an entry too short for the rate, with half a sample, or at another rate than
// the synthesiser's; the caller then treats it as a miss.
std::optional<PcmSound> decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes.size() % 2 != 0) return std::nullopt;
    PcmSound sound;
    std::uint32_t rate = 0;
    for (int i = 0; i < 4; ++i) rate |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    if (rate != static_cast<std::uint32_t>(SynthRecipe::sampleRate)) return std::nullopt;
    sound.sampleRate = static_cast<int>(rate);
    sound.samples.resize((bytes.size() - 4) / 2);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // Going through uint16_t brings the sign back: bytes FF FF make 65535, which becomes -1.
        sound.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[4 + 2 * i] | (bytes[5 + 2 * i] << 8)));
    }
    return sound;
}

}  // namespace

PcmSound SoundLoader::load(const std::filesystem::path& soundsDir, std::string_view name, const DiskCache& cache) {
    const std::string n(name);
    // The name becomes part of a path, so it is checked before the disk is touched.
    if (!Content::isValidName(n)) throw ContentError(n, "", "not a sound name (letters, digits, '_' and '-')");
    const auto recipe = soundsDir / (n + ".json");
    const auto wav = soundsDir / (n + ".wav");
    const bool hasRecipe = std::filesystem::exists(recipe);
    const bool hasWav = std::filesystem::exists(wav);
    if (hasRecipe && hasWav) throw ContentError("sounds/" + n, "", "both " + n + ".json and " + n + ".wav exist; keep one");
    if (hasRecipe) {
        const std::string shown = "sounds/" + n + ".json";
        const std::vector<std::uint8_t> text = readFile(recipe, shown, maxRecipeBytes);
        const std::string key = cacheKey(text);
        if (auto bytes = cache.read(key)) {
            if (auto kept = decode(*bytes)) return std::move(*kept);
        }
        // Reached on a miss and also when decode refused the entry, so a bad entry costs a
        // synthesis and not an error.
        PcmSound sound = synthesise(text, shown);
        cache.write(key, encode(sound));
        return sound;
    }
    if (hasWav) {
        const std::string shown = "sounds/" + n + ".wav";
        return WavFile::decode(readFile(wav, shown, maxWavBytes), shown);
    }
    throw ContentError("sounds/" + n, "", "there is no sound named '" + n + "' (" + n + ".json or " + n + ".wav)");
}

}  // namespace engine
