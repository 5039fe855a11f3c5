#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Work saved between runs: blobs by key in a folder of their own (rasterised
// sprites, synthesised sounds). Keys name the content they came from by its
// hash, so a changed file simply misses. Each file carries its length and a
// checksum: a truncated or corrupt one reads as missing (and is removed, so
// it is made again). Files are written to a temporary name and renamed, so a
// run that ends mid-write never leaves half a file under a key. An empty
// folder turns the cache off.
class DiskCache {
public:
    DiskCache() = default;
    explicit DiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Missing, damaged (then removed) or off: nothing. Logs nothing, so any thread may read.
    std::optional<std::vector<std::uint8_t>> read(std::string_view key) const;
    // False when the file cannot be written; the game goes on without it.
    // Safe from any thread: it logs nothing.
    bool write(std::string_view key, std::span<const std::uint8_t> bytes) const;

    // A 64-bit hash in the manner of FNV-1a, with `seed` to tell kinds of content apart.
    static std::uint64_t hash(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);
    static std::string hex(std::uint64_t value);

private:
    std::filesystem::path fileOf(std::string_view key) const;

    std::filesystem::path folder_;
};

}  // namespace engine
