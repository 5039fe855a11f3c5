#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/services/DiskCache.h"

namespace engine {

// The SVG sprites of content/sprites as textures. Each sprite is rasterised
// once per size bucket: the drawn size in drawable pixels rounded up to a
// power of two, so a handful of textures serve every zoom, turn and screen.
// A missing or broken file is reported once, naming it.
//
// A sprite of one even colour all over (the night's dark layer) is that
// colour, drawn as a fill at any size. A sprite whose <svg> element says
// data-soft="true" (flat colours and soft shapes: the ground, the menu
// background) is rasterised at a quarter of its drawn size, at most
// softLargestBucket: it looks the same and costs a sixteenth.
//
// Rasterising is slow, so it is done before play (warm) and kept in the disk
// cache by the file's hash and the bucket. A size play asks for that is not
// ready yet is drawn from the sprite's nearest bucket while a thread of its
// own reads it from the disk cache or rasterises it; only a sprite never seen
// before is rasterised on the spot.
class SdlSpriteCache {
public:
    static constexpr int smallestBucket = 16;
    static constexpr int largestBucket = 2048;
    static constexpr int softLargestBucket = 512;

    SdlSpriteCache(SDL_Renderer* renderer, std::filesystem::path folder, DiskCache diskCache = DiskCache());
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // What to draw for a sprite drawn at most `pixels` wide and high: a
    // texture, and for a sprite of one even colour that colour as well.
    struct Look {
        SDL_Texture* texture = nullptr;  // null when the sprite cannot be had
        std::optional<Color> flat;
        // Not a pixel of it lets through what is under it: drawn unblended when untinted in alpha.
        bool opaque = false;
    };
    Look look(std::string_view name, float pixels);
    // Makes ready, now, what drawing at `pixels` asks for, and the sprite's
    // small sizes the disk cache holds.
    void warm(std::string_view name, float pixels);
    // The square the sprite is rasterised into for a drawn size.
    static int bucketFor(float pixels);
    static int softBucketFor(float pixels);
    // How many rasterisations were made, for tests that check the sharing.
    int rasterised() const { return rasterised_; }
    // Waits until every rasterisation begun in the background is done, and
    // takes them in (tests; the first frame of a screenshot run).
    void finishBackgroundWork();

private:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    struct Sprite {
        bool broken = false;
        bool soft = false;
        std::optional<Color> flat;
        std::shared_ptr<const std::vector<std::uint8_t>> svg;
        std::string file;  // as shown in errors
        std::uint64_t hash = 0;
        std::map<int, Look> byBucket;
        std::set<int> pending;  // being rasterised in the background
    };
    struct Job {
        std::string name;
        int bucket = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> svg;
        std::string key;
        Pixels pixels;
        bool rasterised = false;  // not read from the disk cache
    };

    // The sprite's file read and its smallest picture made, on first sight.
    std::pair<const std::string, Sprite>& entry(std::string_view name);
    bool readFile(const std::string& name, Sprite& sprite);
    int bucketOf(const Sprite& sprite, float pixels) const { return sprite.soft ? softBucketFor(pixels) : bucketFor(pixels); }
    std::string keyOf(const Sprite& sprite, int bucket) const;
    // From the disk cache, else rasterised now; null (and the sprite broken) when it cannot be had.
    Look make(Sprite& sprite, int bucket);
    Look upload(const Sprite& sprite, const Pixels& pixels);
    Look nearest(const Sprite& sprite, int bucket) const;
    void startInBackground(const std::string& name, Sprite& sprite, int bucket);
    void takeFinished();
    void work();
    void listDiskCache();

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    DiskCache diskCache_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::uint64_t, std::set<int>> onDisk_;  // buckets the disk cache holds, by sprite hash
    bool diskListed_ = false;
    int rasterised_ = 0;

    // The background rasteriser: jobs in, finished jobs out.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> queued_;
    std::vector<Job> finished_;
    int busy_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
