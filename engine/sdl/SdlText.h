#pragma once
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Math.h"

namespace engine {

enum class FontWeight { Regular, Bold };

// Text through SDL_ttf: one open font per weight and pixel size, and the
// most recently drawn lines kept as textures (colour without alpha is part
// of the key; alpha is applied when drawing, so fades reuse the texture).
class SdlText {
public:
    static constexpr std::size_t maxCachedLines = 256;

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The fonts are looked up by file name (see findFontFile); one missing font logs one error.
    SdlText(SDL_Renderer* renderer, const std::filesystem::path& contentDir);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The text rasterised at `pixelSize`; no texture for empty text or without a font.
    Line line(std::string_view text, int pixelSize, FontWeight weight, Color color);
    // Width and height in pixels at `pixelSize`.
    Vec2 measure(std::string_view text, int pixelSize, FontWeight weight);
    std::size_t cachedLines() const { return lines_.size(); }

private:
    struct Cached {
        std::string key;
        Line line;
    };

    TTF_Font* font(int pixelSize, FontWeight weight);

    SDL_Renderer* renderer_;
    std::filesystem::path files_[2];                  // by weight; empty when not found
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (weight, pixel size)
    std::list<Cached> lines_;                         // most recently used first
    std::unordered_map<std::string, std::list<Cached>::iterator> index_;
};

}  // namespace engine
