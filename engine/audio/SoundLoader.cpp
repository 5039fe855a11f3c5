#include "engine/audio/SoundLoader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/SynthRecipe.h"
#include "engine/audio/WavFile.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"

namespace engine {
namespace {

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
            if (depth > SoundLoader::maxJsonDepth) throw ContentError(shown, "", "nesting deeper than " + std::to_string(SoundLoader::maxJsonDepth) + " levels");
            return true;
        });
    } catch (const Json::parse_error& e) {
        throw ContentError(shown, "", std::string("malformed JSON: ") + e.what());
    }
    return SynthRecipe::read(j, shown).render();
}

}  // namespace

PcmSound SoundLoader::load(const std::filesystem::path& soundsDir, std::string_view name) {
    const std::string n(name);
    if (!Content::isValidName(n)) throw ContentError(n, "", "not a sound name (letters, digits, '_' and '-')");
    const auto recipe = soundsDir / (n + ".json");
    const auto wav = soundsDir / (n + ".wav");
    const bool hasRecipe = std::filesystem::exists(recipe);
    const bool hasWav = std::filesystem::exists(wav);
    if (hasRecipe && hasWav) throw ContentError("sounds/" + n, "", "both " + n + ".json and " + n + ".wav exist; keep one");
    if (hasRecipe) {
        const std::string shown = "sounds/" + n + ".json";
        return synthesise(readFile(recipe, shown, maxRecipeBytes), shown);
    }
    if (hasWav) {
        const std::string shown = "sounds/" + n + ".wav";
        return WavFile::decode(readFile(wav, shown, maxWavBytes), shown);
    }
    throw ContentError("sounds/" + n, "", "there is no sound named '" + n + "' (" + n + ".json or " + n + ".wav)");
}

}  // namespace engine
