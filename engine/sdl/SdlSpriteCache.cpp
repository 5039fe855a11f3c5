#include "engine/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/content/Content.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// "soldier" or "ui/button": plain words, so a name never reaches outside the sprite folder.
bool isValidSpriteName(std::string_view name) {
    for (std::size_t start = 0;;) {
        const std::size_t end = name.find('/', start);
        if (!Content::isValidName(name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

SdlSpriteCache::~SdlSpriteCache() {
    for (auto& [name, sprite] : sprites_) {
        for (auto& [bucket, texture] : sprite.byBucket) SDL_DestroyTexture(texture);
    }
}

int SdlSpriteCache::bucketFor(float pixels) {
    int bucket = smallestBucket;
    while (bucket < largestBucket && static_cast<float>(bucket) < pixels) bucket *= 2;
    return bucket;
}

SDL_Texture* SdlSpriteCache::texture(std::string_view name, float pixels) {
    auto found = sprites_.find(name);
    if (found == sprites_.end()) found = sprites_.emplace(std::string(name), Sprite{}).first;
    Sprite& sprite = found->second;
    if (sprite.broken) return nullptr;
    const int bucket = bucketFor(pixels);
    if (auto t = sprite.byBucket.find(bucket); t != sprite.byBucket.end()) return t->second;
    SDL_Texture* made = rasterise(found->first, bucket);
    if (!made) {
        sprite.broken = true;
        return nullptr;
    }
    sprite.byBucket[bucket] = made;
    return made;
}

SDL_Texture* SdlSpriteCache::rasterise(const std::string& name, int bucket) {
    if (!isValidSpriteName(name)) {
        Log::error("sprite '" + name + "': not a valid sprite name (plain words joined by '/')");
        return nullptr;
    }
    const std::filesystem::path file = folder_ / (name + ".svg");
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!source) {
        Log::error(file.string() + ": cannot read the sprite: " + SDL_GetError());
        return nullptr;
    }
    // Fits the picture into the square, keeping its proportions.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, bucket, bucket);
    SDL_RWclose(source);
    if (!surface) {
        Log::error(file.string() + ": not a usable SVG picture: " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::error(file.string() + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++rasterised_;
    return texture;
}

}  // namespace engine
