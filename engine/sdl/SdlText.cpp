/*
 * Turns text into textures and measures it, keeping both the opened fonts and the drawn lines for
 * reuse. Drawing asks line(), which looks for the text under a key of its look and, on a miss,
 * gets a font through font(), renders a surface and uploads it as a texture. A list holds the
 * lines by last use and a hash map points into it, so the two must change together. Measuring
 * shares the fonts but never touches the lines.
 */
#include "engine/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/FontFiles.h"
#include "engine/sdl/SdlColor.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// In the order of weightIndex, which also indexes files_.
constexpr const char* fontFileNames[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

int weightIndex(FontWeight weight) { return weight == FontWeight::Bold ? 1 : 0; }

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, const std::filesystem::path& contentDir) : renderer_(renderer) {
    if (TTF_Init() != 0) Log::error(std::string("cannot start the font system: ") + TTF_GetError());
    for (int w = 0; w < 2; ++w) {
        files_[w] = findFontFile(fontFileNames[w], contentDir);
        if (files_[w].empty()) {
            Log::error(std::string("font ") + fontFileNames[w] + " not found (install fonts-dejavu-core, or put it in " +
                       (contentDir / "fonts").string() + ")");
        }
    }
}

SdlText::~SdlText() {
    // The textures belong to the renderer, so this object must go before the renderer does. Fonts
    // are closed while SDL_ttf is still running.
    for (Cached& c : lines_) SDL_DestroyTexture(c.line.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* SdlText::font(int pixelSize, FontWeight weight) {
    const int w = weightIndex(weight);
    const auto key = std::make_pair(w, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* opened = nullptr;
    if (!files_[w].empty()) {
        opened = TTF_OpenFont(files_[w].string().c_str(), pixelSize);
        if (!opened) Log::error("cannot open the font " + files_[w].string() + ": " + TTF_GetError());
    }
    // A font that failed stays null in the map, so it is tried (and reported) once.
    fonts_[key] = opened;
    return opened;
}

// The texture stays the cache's: callers must not destroy it, nor hold it across later calls,
// which may evict it.
SdlText::Line SdlText::line(std::string_view text, int pixelSize, FontWeight weight, Color color) {
    if (text.empty() || pixelSize <= 0) return {};
    const SDL_Color rgb{channel(color.r), channel(color.g), channel(color.b), 255};
    std::string key(text);
    // The zero byte ends the text. Without it "Wave 1" at size 24 and "Wave 12" at size 4 would
    // both begin "Wave 124/".
    key += '\0';
    key += std::to_string(pixelSize) + '/' + std::to_string(weightIndex(weight)) + '/' + std::to_string(rgb.r) + ',' +
           std::to_string(rgb.g) + ',' + std::to_string(rgb.b);
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the node without invalidating its iterator, so index_ needs no update.
        lines_.splice(lines_.begin(), lines_, found->second);
        return found->second->line;
    }
    TTF_Font* f = font(pixelSize, weight);
    if (!f) return {};
    const std::string utf8(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, utf8.c_str(), rgb);
    if (!surface) return {};
    Line made{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    lines_.push_front({key, made});
    index_[std::move(key)] = lines_.begin();
    if (lines_.size() > maxCachedLines) {
        SDL_DestroyTexture(lines_.back().line.texture);
        // The index entry goes first, as its key is read from the node that pop_back frees. The
        // new line is at the front, so it is never the one evicted.
        index_.erase(lines_.back().key);
        lines_.pop_back();
    }
    return made;
}

Vec2 SdlText::measure(std::string_view text, int pixelSize, FontWeight weight) {
    TTF_Font* f = pixelSize > 0 ? font(pixelSize, weight) : nullptr;
    // Without a font the layout still gets a line height: size 40 gives {0, 40}, a negative size
    // {0, 0}.
    if (!f) return {0, static_cast<float>(std::max(pixelSize, 0))};
    int w = 0;
    int h = TTF_FontHeight(f);
    if (!text.empty()) TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
