#pragma once
#include <atomic>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>

#include <SDL.h>

namespace engine {

// Pictures drawn the same way frame after frame, drawn once into textures of
// their own and then copied pixel for pixel: a large sprite at exactly the
// size it is drawn at, scaled once by the renderer from its size bucket, and
// a ring at its radii, colour and place within a pixel. A renderer without a
// GPU (SDL's software one, a software GL) pays for filtering by the pixel and
// for a ring's many small triangles by the triangle; a copy costs little on
// both, and looks the same: the renderer's own drawing made it. A picture is
// made when it is asked for again in a later frame, so one that changes every
// frame (a zoom) makes nothing; one not asked for in keptUnusedFrames is let go.
// A renderer that loses what was drawn into textures (a reset device) says so
// with an event, and every picture is then made anew.
class SdlFittedTextures {
public:
    static constexpr int smallestSide = 256;  // drawable pixels; smaller sprites cost little to filter
    static constexpr std::uint64_t keptUnusedFrames = 120;

    // What a picture is drawn from: a texture, or nothing (a ring), and what else tells it apart.
    struct Key {
        const void* source = nullptr;
        int a = 0, b = 0, c = 0, d = 0;
        auto operator<=>(const Key&) const = default;
    };

    explicit SdlFittedTextures(SDL_Renderer* renderer);
    ~SdlFittedTextures();
    SdlFittedTextures(const SdlFittedTextures&) = delete;
    SdlFittedTextures& operator=(const SdlFittedTextures&) = delete;

    // Once at the start of every frame.
    void beginFrame();
    // `source` scaled to `width` x `height` drawable pixels, drawn unfiltered;
    // null when it is not fitted (yet). `source` must outlive this cache.
    SDL_Texture* fitted(SDL_Texture* source, int width, int height);
    // The texture kept for `key`, made by `make` when asked for in a second
    // frame; null until then, or when it cannot be made.
    SDL_Texture* steady(const Key& key, const std::function<SDL_Texture*()>& make);
    // A clear `width` x `height` texture (format ARGB8888 when 0) that `draw`
    // drew into in drawable pixels; null when it cannot be made.
    SDL_Texture* drawnInto(int width, int height, Uint32 format, const std::function<bool()>& draw);
    std::size_t fittedCount() const;
    // Goes up at each beginFrame that found the renderer had lost what was drawn into textures.
    std::uint64_t targetsLostCount() const { return targetsLost_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t firstAsked = 0;
        std::uint64_t lastAsked = 0;
    };

    static int watch(void* self, SDL_Event* event);

    SDL_Renderer* renderer_;
    std::atomic<bool> lost_{false};  // set from SDL's event watch
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t targetsLost_ = 0;
};

}  // namespace engine
