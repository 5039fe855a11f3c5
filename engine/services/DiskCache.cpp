/*
 * Keeps byte blocks on disk, one file per key, each behind a header of magic, length and checksum.
 * write() fills a temporary file and renames it into place. read() returns bytes only when all
 * three header parts agree with the file, and otherwise removes it and reports a miss.
 */
#include "engine/services/DiskCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace engine {
namespace {

constexpr char magic[8] = {'S', 'N', 'O', 'W', 'C', 'A', 'C', '1'};
// 24 bytes: the magic at 0, the length at 8 and the checksum at 16.
constexpr std::size_t headerBytes = sizeof magic + 2 * sizeof(std::uint64_t);
constexpr std::uint64_t checksumSeed = 0x5eed;

void putU64(std::uint8_t* at, std::uint64_t v) {
    // Lowest byte first whatever the machine's order: 0x0102 is stored as 02 01 and six zeros.
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t getU64(const std::uint8_t* at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return v;
}

// Keys become file names: plain letters, digits, '-' and '_' only.
bool isValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128) return false;
    for (char c : key) {
        // With no dots or slashes, a key stays a single name inside the folder and its file cannot
        // collide with a temporary one.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

std::uint64_t DiskCache::hash(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
    // FNV-1a's constants over eight bytes at a time, with a shift to fold the high bits back in:
    // pictures run to megabytes, and byte by byte the hash alone took a cached start's time.
    constexpr std::uint64_t prime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull ^ (seed * prime);
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        // Copied because the bytes may not be aligned for a 64-bit read. The word takes the
        // machine's byte order, so the hash depends on it.
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * prime;
        h ^= h >> 29;
    }
    // The tail goes in byte by byte: 19 bytes make two words and three single steps.
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * prime;
    return h ^ bytes.size();
}

std::string DiskCache::hex(std::uint64_t value) {
    // Sixteen digits and the closing zero; 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::filesystem::path DiskCache::fileOf(std::string_view key) const { return folder_ / (std::string(key) + ".bin"); }

std::optional<std::vector<std::uint8_t>> DiskCache::read(std::string_view key) const {
    if (!enabled() || !isValidKey(key)) return std::nullopt;
    const std::filesystem::path file = fileOf(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint8_t header[headerBytes];
    bool good = static_cast<bool>(in.read(reinterpret_cast<char*>(header), headerBytes)) && std::memcmp(header, magic, sizeof magic) == 0;
    std::vector<std::uint8_t> bytes;
    if (good) {
        const std::uint64_t length = getU64(header + sizeof magic);
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // Checked before the resize, so a damaged length cannot ask for a huge buffer. The size
        // test comes first because the unsigned subtraction would wrap. A file of 124 bytes must
        // state 100.
        good = !ec && size >= headerBytes && size - headerBytes == length;
        if (good) {
            bytes.resize(static_cast<std::size_t>(length));
            good = length == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length)));
            good = good && hash(bytes, checksumSeed) == getU64(header + sizeof magic + 8);
        }
    }
    if (good) return bytes;
    // Removed so that the next read misses at once instead of failing the same checks again.
    in.close();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return std::nullopt;
}

bool DiskCache::write(std::string_view key, std::span<const std::uint8_t> bytes) const {
    if (!enabled() || !isValidKey(key)) return false;
    std::error_code ec;
    // An error here is not looked at: without the folder the stream below fails to open, and the
    // write returns false.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = fileOf(key);
    // A name of this process's and thread's own, so two writers of one key never mix their bytes.
    const std::size_t thread = std::hash<std::thread::id>()(std::this_thread::get_id());
    const std::filesystem::path temporary =
        folder_ / (std::string(key) + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(thread));
    std::uint8_t header[headerBytes];
    std::memcpy(header, magic, sizeof magic);
    putU64(header + sizeof magic, bytes.size());
    putU64(header + sizeof magic + 8, hash(bytes, checksumSeed));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(header), headerBytes);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, since buffered bytes may only reach the disk now and a full disk
        // shows here.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // On POSIX the rename replaces an older file in one step, so a reader opens either the old
    // entry or the whole new one.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
