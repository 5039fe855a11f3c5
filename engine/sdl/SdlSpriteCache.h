#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <SDL.h>

namespace engine {

// The SVG sprites of content/sprites as textures. Each sprite is rasterised
// once per size bucket: the drawn size in drawable pixels rounded up to a
// power of two, so a handful of textures serve every zoom, turn and screen.
// A missing or broken file is reported once, naming it.
class SdlSpriteCache {
public:
    static constexpr int smallestBucket = 16;
    static constexpr int largestBucket = 2048;

    SdlSpriteCache(SDL_Renderer* renderer, std::filesystem::path folder) : renderer_(renderer), folder_(std::move(folder)) {}
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The sprite for drawing at most `pixels` wide and high; null when it cannot be had.
    SDL_Texture* texture(std::string_view name, float pixels);
    // The square the sprite is rasterised into for a drawn size.
    static int bucketFor(float pixels);
    // How many rasterisations were made, for tests that check the sharing.
    int rasterised() const { return rasterised_; }

private:
    struct Sprite {
        bool broken = false;
        std::map<int, SDL_Texture*> byBucket;
    };

    SDL_Texture* rasterise(const std::string& name, int bucket);

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    int rasterised_ = 0;
};

}  // namespace engine
