#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include <SDL.h>

namespace engine {

// Large pictures as textures of exactly the size they are drawn at, scaled
// once by the renderer from their size bucket. Drawn pixel for pixel they are
// copied instead of filtered, which a renderer without a GPU (SDL's software
// one, a software GL) pays for by the pixel, and they look the same: the
// renderer's own filtering made them. A size is fitted when it is asked for
// again in a later frame, so a zoom that changes the size every frame fits
// nothing; a size not asked for in keptUnusedFrames is let go.
class SdlFittedTextures {
public:
    static constexpr int smallestSide = 256;  // drawable pixels; smaller pictures cost little to filter
    static constexpr std::uint64_t keptUnusedFrames = 120;

    explicit SdlFittedTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlFittedTextures();
    SdlFittedTextures(const SdlFittedTextures&) = delete;
    SdlFittedTextures& operator=(const SdlFittedTextures&) = delete;

    // Once at the start of every frame.
    void beginFrame();
    // `source` scaled to `width` x `height` drawable pixels, drawn unfiltered;
    // null when it is not fitted (yet). `source` must outlive this cache.
    SDL_Texture* fitted(SDL_Texture* source, int width, int height);
    std::size_t fittedCount() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t firstAsked = 0;
        std::uint64_t lastAsked = 0;
    };
    SDL_Texture* make(SDL_Texture* source, int width, int height);

    SDL_Renderer* renderer_;
    std::map<std::tuple<SDL_Texture*, int, int>, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
