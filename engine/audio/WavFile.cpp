/*
 * Turns the bytes of a RIFF/WAVE file into mono 16-bit samples and back. decode checks the outer
 * header, then walks the chunks in file order, skipping tags it has no use for; the format chunk
 * has to come before the data chunk, which ends the walk. Numbers are put together byte by byte,
 * lowest first, so the machine's own byte order plays no part.
 */
#include "engine/audio/WavFile.h"

#include <optional>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

constexpr std::size_t chunkHeaderBytes = 8;
constexpr int pcmFormatTag = 1;

// Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would not
// fit an int. Neither this nor read16 checks bounds: the caller makes sure that the bytes are
// there.
std::uint32_t read32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 | static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Byte by byte: GCC 12 at -O2 misreads a ranged insert into an empty vector as an overflow.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

bool hasTag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

// Unprintable bytes become '?' so that the tag can stand in an error text. This cannot make
// another tag look like "fmt " or "data", as neither contains a '?'.
std::string tagAt(std::span<const std::uint8_t> b, std::size_t at) {
    std::string tag;
    for (std::size_t i = 0; i < 4; ++i) {
        char c = static_cast<char>(b[at + i]);
        tag += (c >= ' ' && c <= '~') ? c : '?';
    }
    return tag;
}

[[noreturn]] void fail(const std::string& file, const std::string& place, const std::string& problem) {
    throw ContentError(file, place, problem);
}

struct Format {
    int channels;
    int sampleRate;
};

}  // namespace

PcmSound WavFile::decode(std::span<const std::uint8_t> bytes, const std::string& shownName) {
    // The size is tested first because hasTag reads without a bounds check.
    if (bytes.size() < 12 || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) fail(shownName, "", "not a RIFF/WAVE file");
    // The declared size leaves out the tag and the size field itself: 236 in the header means a
    // file of 244 bytes. Bytes beyond that end are ignored.
    const std::size_t riffEnd = std::size_t{read32(bytes, 4)} + chunkHeaderBytes;
    if (riffEnd > bytes.size()) {
        fail(shownName, "",
             "the RIFF header declares " + std::to_string(riffEnd) + " bytes but the file has " + std::to_string(bytes.size()));
    }

    std::optional<Format> format;
    std::size_t at = 12;
    while (at + chunkHeaderBytes <= riffEnd) {
        const std::string tag = tagAt(bytes, at);
        const std::string place = "chunk '" + tag + "' at byte " + std::to_string(at);
        const std::size_t size = read32(bytes, at + 4);
        const std::size_t body = at + chunkHeaderBytes;
        // The loop's condition keeps body at or below riffEnd, so the subtraction cannot wrap.
        if (size > riffEnd - body)
            fail(shownName, place, "the chunk's size (" + std::to_string(size) + " bytes) runs past the end of the file");

        if (tag == "fmt ") {
            if (size < 16) fail(shownName, place, "the format chunk is shorter than 16 bytes");
            const int formatTag = read16(bytes, body);
            const int channels = read16(bytes, body + 2);
            // Held in 64 bits, as a 32-bit field can exceed an int; it is narrowed only after the
            // range check.
            const std::int64_t sampleRate = read32(bytes, body + 4);
            const int blockAlign = read16(bytes, body + 12);
            const int bits = read16(bytes, body + 14);
            if (formatTag != pcmFormatTag) fail(shownName, place, "format " + std::to_string(formatTag) + " is not plain PCM (1)");
            if (bits != 16) fail(shownName, place, std::to_string(bits) + "-bit samples; only 16-bit samples are read");
            if (channels != 1 && channels != 2)
                fail(shownName, place, std::to_string(channels) + " channels; only mono and stereo are read");
            if (sampleRate < minSampleRate || sampleRate > maxSampleRate) {
                fail(shownName, place,
                     "sample rate " + std::to_string(sampleRate) + " Hz is outside " + std::to_string(minSampleRate) + "-" +
                         std::to_string(maxSampleRate) + " Hz");
            }
            // A block is one frame, two bytes for each channel: 2 for mono, 4 for stereo.
            if (blockAlign != channels * 2)
                fail(shownName, place,
                     "block size " + std::to_string(blockAlign) + " does not fit " + std::to_string(channels) + " 16-bit channels");
            // A further format chunk ahead of the data replaces this one.
            format = Format{channels, static_cast<int>(sampleRate)};
        } else if (tag == "data") {
            if (!format) fail(shownName, place, "the sample data comes before the format chunk");
            const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * 2;
            if (size == 0 || size % frameBytes != 0)
                fail(shownName, place, "the data size " + std::to_string(size) + " is not a whole, non-zero number of sample frames");
            const std::size_t frames = size / frameBytes;
            // Checked before the samples take any memory. At 44100 Hz the limit is 2646000 frames,
            // and exactly that many still pass.
            if (static_cast<double>(frames) > maxSeconds * format->sampleRate)
                fail(shownName, place, "the sound is longer than " + std::to_string(static_cast<int>(maxSeconds)) + " s");
            PcmSound sound;
            sound.sampleRate = format->sampleRate;
            sound.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                // The sum of two samples may leave the 16-bit range, but their mean never does.
                // The division drops the fraction towards zero: 100 and -103 give -1.
                int sum = 0;
                for (int c = 0; c < format->channels; ++c)
                    sum += static_cast<std::int16_t>(read16(bytes, body + i * frameBytes + static_cast<std::size_t>(c) * 2));
                sound.samples[i] = static_cast<std::int16_t>(sum / format->channels);
            }
            return sound;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    fail(shownName, "", format ? "there is no data chunk" : "there is no format chunk");
}

// Writes a header of 44 bytes and then the samples. Each sample takes two bytes, so the data size
// is even and needs no padding.
std::vector<std::uint8_t> WavFile::encode(const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The header's 44 bytes without the first 8, plus the data: 100 samples give 200 data bytes
    // and a declared size of 236.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, pcmFormatTag);
    put16(out, 1);  // channels
    put32(out, rate);
    put32(out, rate * 2);  // bytes per second
    put16(out, 2);         // block size
    put16(out, 16);        // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : sound.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
