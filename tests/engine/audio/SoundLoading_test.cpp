/*
 * Checks that sound content either loads to the expected samples or is refused with a message
 * naming the file and the place in it. The failure tables pass a loader call to contentError,
 * which turns a thrown ContentError into text, and then look for the expected fragments in that
 * text. The WAV cases start from the bytes WavFile::encode writes and patch header fields by
 * offset, so they depend on that header's exact layout. The last test loads the game's own sounds
 * and judges them by duration and by rms level over chosen stretches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLoader.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentError.h"
#include "tests/support/FileContents.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TempFolder;
using testing_support::TestEngine;
using testing_support::writeFile;

namespace {

// The error's text, or nothing when the call succeeds.
template <class Fn>
std::optional<std::string> contentError(Fn&& fn) {
    // Only ContentError is turned into text. Any other exception leaves this function and fails
    // the test, so a crash of another kind cannot pass as a refusal.
    try {
        fn();
    } catch (const ContentError& e) {
        return e.what();
    }
    return std::nullopt;
}

// Both arguments are spliced in as raw JSON. `top` must hold at least one member and no trailing
// comma; `layer` may hold several objects separated by commas, as BadPitch does to put its error
// in layer 1.
std::string recipe(const std::string& top, const std::string& layer) {
    return R"({"format": "snowfront-sound", "version": 1, )" + top + R"(, "layers": [)" + layer + "]}";
}

// The name is used three times: as the trace label, as the stem of the file written and as the
// sound asked for. Names must therefore differ, since the cases share one folder.
struct RecipeCase {
    const char* name;
    std::optional<std::string> text;    // nothing: no file is written
    std::vector<std::string> expected;  // parts of the message: the file, the place, the problem
};

TEST(SoundLoader, RefusesBrokenRecipesNamingFileAndPlace) {
    const std::string tone = R"({"wave": "sine", "frequency": 440})";
    // Each recipe has a single fault, so the place in the message can only be that one. In
    // LateNote a beat lasts 60 / 120 = 0.5 s, so beat 2 falls at 1.0 s, exactly where the 1 s
    // sound ends: a start on the end itself is already too late. BadPitch keeps layer 0 and note 0
    // valid to show that the indices count from zero and point at the second of each.
    const std::vector<RecipeCase> cases{
        {"BadJson", R"({"format": "snowfront-sound", "version": 1,)", {"sounds/BadJson.json: ", "malformed JSON", "line 1"}},
        {"UnknownWave",
         recipe(R"("duration": 1)", R"({"wave": "sinus", "frequency": 440})"),
         {"sounds/UnknownWave.json: /layers/0/wave: ", "\"sinus\""}},
        {"NegativeDuration", recipe(R"("duration": -1)", tone), {"sounds/NegativeDuration.json: /duration: ", "found -1"}},
        {"TooLong", recipe(R"("duration": 61)", tone), {"sounds/TooLong.json: /duration: ", "to 60"}},
        {"Misspelt", recipe(R"("duration": 1)", R"({"wave": "sine", "frequncy": 440})"), {"/layers/0/frequncy: ", "unknown key"}},
        {"NoFrequency", recipe(R"("duration": 1)", R"({"wave": "square"})"), {"/layers/0/frequency: ", "missing"}},
        {"HighCutoff",
         recipe(R"("duration": 1)", R"({"wave": "noise", "filter": {"type": "lowpass", "cutoff": 30000}})"),
         {"/layers/0/filter/cutoff: "}},
        {"NotesWithoutTempo",
         recipe(R"("duration": 1)", R"({"wave": "sine", "notes": [{"at": 0, "length": 1, "pitch": "A4"}]})"),
         {"/layers/0/notes: ", "tempo"}},
        {"BadPitch",
         recipe(R"("duration": 1, "tempo": 120)",
                tone + R"(, {"wave": "sine", "notes": [{"at": 0, "length": 1, "pitch": "A4"}, {"at": 1, "length": 1, "pitch": "H4"}]})"),
         {"/layers/1/notes/1/pitch: ", "\"H4\""}},
        {"LateNote",
         recipe(R"("duration": 1, "tempo": 120)", R"({"wave": "sine", "notes": [{"at": 2, "length": 1, "pitch": 60}]})"),
         {"/layers/0/notes/0/at: ", "after the sound ends"}},
        {"Missing", std::nullopt, {"sounds/Missing: ", "there is no sound named 'Missing'"}},
        {"../scenes/Lifecycle", std::nullopt, {"../scenes/Lifecycle: not a sound name"}},
    };
    TempFolder sounds;
    for (const RecipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without text nothing is written. "Missing" then fails the lookup, while
        // "../scenes/Lifecycle" is refused for the form of its name.
        if (c.text) writeFile(sounds.path() / (std::string(c.name) + ".json"), *c.text);
        auto error = contentError([&] { SoundLoader::load(sounds.path(), c.name); });
        // An ASSERT, because the loop below dereferences the optional. It also ends the whole test
        // at the first case that loads.
        ASSERT_TRUE(error.has_value());
        for (const std::string& part : c.expected) EXPECT_NE(error->find(part), std::string::npos) << *error << "\nlacks: " << part;
    }
}

// Each file would be a normal source for "Twice" by itself. The clash is an error, so neither
// format silently wins over the other.
TEST(SoundLoader, RefusesANameWithBothARecipeAndAWav) {
    TempFolder sounds;
    writeFile(sounds.path() / "Twice.json", recipe(R"("duration": 1)", R"({"wave": "sine", "frequency": 440})"));
    writeFile(sounds.path() / "Twice.wav", WavFile::encode(PcmSound{{1, 2, 3}, 44100}));
    auto error = contentError([&] { SoundLoader::load(sounds.path(), "Twice"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("keep one"), std::string::npos) << *error;
}

// Seven hand-picked samples, among them both 16-bit extremes, followed by 2205 samples of a sine:
// 2212 in all. The rate of 22050 differs from the 44100 used elsewhere, so a decoder that ignored
// the header's rate would be caught.
PcmSound testSound() {
    PcmSound sound;
    sound.sampleRate = 22050;
    sound.samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    // The peak of 20000 is about 0.61 of full scale, well above the 0.1 that the playback check
    // asks for.
    for (int i = 0; i < 2205; ++i) sound.samples.push_back(static_cast<std::int16_t>(std::lround(20000 * std::sin(i * 0.1))));
    return sound;
}

// Writes in place, lowest byte first, as RIFF files store numbers. Nothing checks the range: `at +
// 3` must lie inside the vector.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Offsets in the 44-byte header WavFile::encode writes.
constexpr std::size_t riffSizeAt = 4, formatTagAt = 20, channelsAt = 22, byteRateAt = 28, blockAlignAt = 32, bitsAt = 34, dataTagAt = 36,
                      dataSizeAt = 40;

// Takes one sound along a growing path: encode and decode in memory, decode with an extra chunk,
// load from disk by name, then play through the audio system. The first step to fail shows which
// layer lost the samples.
TEST(WavFile, RoundTripsThroughAFileAndTheAudioSystem) {
    const PcmSound sound = testSound();
    const std::vector<std::uint8_t> bytes = WavFile::encode(sound);
    const PcmSound decoded = WavFile::decode(bytes, "memory");
    EXPECT_EQ(decoded.sampleRate, sound.sampleRate);
    EXPECT_EQ(decoded.samples, sound.samples);

    // Unknown chunks are stepped over, odd-sized ones with their pad byte.
    std::vector<std::uint8_t> withList(bytes.begin(), bytes.begin() + dataTagAt);
    // The chunk declares 3 bytes but takes 4, because RIFF pads odd chunks to an even length
    // without counting the pad. A reader that skipped only 3 would look for the next tag one byte
    // early.
    for (std::uint8_t b : std::vector<std::uint8_t>{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0}) withList.push_back(b);
    withList.insert(withList.end(), bytes.begin() + dataTagAt, bytes.end());
    // The RIFF size counts everything after its own 8-byte tag and size, so the 12 inserted bytes
    // must be added to it or the file would contradict itself.
    put32(withList, riffSizeAt, static_cast<std::uint32_t>(withList.size() - 8));
    EXPECT_EQ(WavFile::decode(withList, "memory").samples, sound.samples);

    TempFolder content;
    writeFile(content.path() / "sounds" / "Wave.wav", withList);
    EXPECT_EQ(SoundLoader::load(content.path() / "sounds", "Wave").samples, sound.samples);

    registerAudioComponents();
    TestEngine t(PlatformKind::Android, content.path());
    auto& audio = t->addSystem<AudioSystem>(*t, AudioSystem::Mode::Loopback);
    const AudioClip* clip = audio.clip("Wave");
    ASSERT_NE(clip, nullptr);
    // The sound is mono, so one frame is one sample and the counts can be compared directly.
    EXPECT_EQ(clip->frameCount(), sound.samples.size());
    EXPECT_DOUBLE_EQ(clip->duration(), sound.duration());
    auto* s = t->scene().createObject("Speaker")->addComponent<AudioSource>();
    s->clip = "Wave";
    s->play();
    float loudest = 0;
    // In loopback mode the mixed output comes back to the test, so playback can be measured from
    // the samples themselves.
    for (float v : audio.render(2048)) loudest = std::max(loudest, std::abs(v));
    EXPECT_GT(loudest, 0.1f);
}

// Four mono samples are relabelled as two stereo frames by patching the header alone. Block align
// becomes 2 channels * 2 bytes = 4, and the byte rate follows from it. Each frame is averaged:
// (100 + 300) / 2 = 200 and (-200 - 400) / 2 = -300.
TEST(WavFile, MixesStereoDownToMono) {
    std::vector<std::uint8_t> bytes = WavFile::encode(PcmSound{{100, 300, -200, -400}, 44100});
    put16(bytes, channelsAt, 2);
    put16(bytes, blockAlignAt, 4);
    put32(bytes, byteRateAt, 44100 * 4);
    const PcmSound decoded = WavFile::decode(bytes, "memory");
    EXPECT_EQ(decoded.samples, (std::vector<std::int16_t>{200, -300}));
}

// `damage` is a plain function pointer, so the lambdas in the table cannot capture anything; they
// see only the bytes they are given.
struct WavCase {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>&);
    std::vector<std::string> expected;
};

TEST(WavFile, RefusesBrokenFilesNamingFileAndChunk) {
    const std::vector<WavCase> cases{
        {"truncated", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 10); }, {"declares"}},
        {"not RIFF", [](std::vector<std::uint8_t>& b) { b[3] = 'X'; }, {"not a RIFF/WAVE file"}},
        {"8-bit", [](std::vector<std::uint8_t>& b) { put16(b, bitsAt, 8); }, {"chunk 'fmt ' at byte 12: ", "8-bit"}},
        {"float samples", [](std::vector<std::uint8_t>& b) { put16(b, formatTagAt, 3); }, {"chunk 'fmt ' at byte 12: ", "format 3"}},
        {"data past the end",
         [](std::vector<std::uint8_t>& b) { put32(b, dataSizeAt, 1u << 30); },
         {"chunk 'data' at byte 36: ", "runs past the end"}},
        {"half a frame",
         [](std::vector<std::uint8_t>& b) {
             put32(b, dataSizeAt, 3);
             // Leaves 40 + 4 + 3 = 47 bytes. The data size, the file length and the RIFF size then
             // all agree, so what remains wrong is that 3 bytes make one and a half 16-bit
             // samples.
             b.resize(dataSizeAt + 4 + 3);
             put32(b, riffSizeAt, static_cast<std::uint32_t>(b.size() - 8));
         },
         {"chunk 'data' at byte 36: ", "whole, non-zero number"}},
        {"no data chunk", [](std::vector<std::uint8_t>& b) { b[dataTagAt] = 'j'; }, {"there is no data chunk"}},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Encoded afresh for each case, so one case's damage never reaches the next.
        std::vector<std::uint8_t> bytes = WavFile::encode(testSound());
        c.damage(bytes);
        auto error = contentError([&] { WavFile::decode(bytes, "sounds/Broken.wav"); });
        ASSERT_TRUE(error.has_value());
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error->rfind("sounds/Broken.wav: ", 0), 0u) << *error;
        for (const std::string& part : c.expected) EXPECT_NE(error->find(part), std::string::npos) << *error << "\nlacks: " << part;
    }
}

// Root mean square over [from, to), with 1.0 as full scale: a constant 16384 gives about 0.5. The
// range must not be empty, since the sum is divided by its length, and `to` must not pass the end
// of the samples.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32767;
}

// The game's own sounds must load and sound like what they are for.
TEST(GameSounds, LoadAndHaveTheirShape) {
    const auto dir = std::filesystem::path(SNOWFRONT_CONTENT_DIR) / "sounds";
    // Integer division gives 44 samples per millisecond, so 10 * ms is 440 samples. The stretches
    // are true to time only for sounds at 44100 Hz.
    const std::size_t ms = 44100 / 1000;

    const PcmSound click = SoundLoader::load(dir, "MenuClick");
    EXPECT_LE(click.duration(), 0.15);
    EXPECT_GT(rms(click.samples, 0, 10 * ms), 0.05);

    const PcmSound shot = SoundLoader::load(dir, "RifleSingleShot");
    const std::size_t n = shot.samples.size();
    EXPECT_LE(shot.duration(), 1.0);
    EXPECT_GT(rms(shot.samples, 0, 30 * ms), 0.2) << "a loud crack";
    // Compares the last quarter with the first 30 ms, so the check follows the shot's own
    // loudness: an opening of 0.3 allows a tail below 0.03.
    EXPECT_LT(rms(shot.samples, n - n / 4, n), 0.1 * rms(shot.samples, 0, 30 * ms)) << "that dies away fast";

    const PcmSound music = SoundLoader::load(dir, "GameMusic");
    const std::size_t m = music.samples.size();
    EXPECT_GE(music.duration(), 6.0);
    // Multiplying before dividing makes the four stretches meet without gaps even when m is not a
    // multiple of 4: for m = 10 the bounds are 0, 2, 5, 7, 10. A silent quarter fails even if the
    // rest is loud.
    for (std::size_t quarter = 0; quarter < 4; ++quarter) EXPECT_GT(rms(music.samples, quarter * m / 4, (quarter + 1) * m / 4), 0.03);
    // The loop point does not click: both ends of the track are near silence.
    EXPECT_LT(std::abs(music.samples.front()), 600);
    EXPECT_LT(std::abs(music.samples.back()), 600);
}

}  // namespace
