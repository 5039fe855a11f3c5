#include "engine/sdl/SdlFittedTextures.h"

#include <algorithm>
#include <string>

namespace engine {

SdlFittedTextures::SdlFittedTextures(SDL_Renderer* renderer) : renderer_(renderer) { SDL_AddEventWatch(&SdlFittedTextures::watch, this); }

int SdlFittedTextures::watch(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<SdlFittedTextures*>(self)->lost_ = true;
    }
    return 1;
}

SdlFittedTextures::~SdlFittedTextures() {
    SDL_DelEventWatch(&SdlFittedTextures::watch, this);
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

void SdlFittedTextures::beginFrame() {
    ++frame_;
    const bool lost = lost_.exchange(false);
    if (lost) ++targetsLost_;
    std::erase_if(entries_, [this, lost](auto& kept) {
        if (!lost && frame_ - kept.second.lastAsked <= keptUnusedFrames) return false;
        SDL_DestroyTexture(kept.second.texture);
        return true;
    });
}

SDL_Texture* SdlFittedTextures::steady(const Key& key, const std::function<SDL_Texture*()>& make) {
    auto [it, added] = entries_.try_emplace(key, Entry{nullptr, frame_, frame_});
    Entry& entry = it->second;
    entry.lastAsked = frame_;
    // Not while drawing into another picture (a ground chunk): SDL's switch of targets would reset its scale.
    if (!entry.texture && frame_ > entry.firstAsked && !SDL_GetRenderTarget(renderer_)) {
        entry.texture = make();
        // One that cannot be made is not tried again every frame: it waits as long as an unused one is kept.
        if (!entry.texture) entry.firstAsked = frame_ + keptUnusedFrames;
    }
    return entry.texture;
}

SDL_Texture* SdlFittedTextures::fitted(SDL_Texture* source, int width, int height) {
    if (!source || std::max(width, height) < smallestSide || std::min(width, height) <= 0) return nullptr;
    return steady({source, width, height}, [&]() -> SDL_Texture* {
        Uint32 format = 0;
        SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
        return drawnInto(width, height, format, [&] {
            // Every texel as filtered, alpha included: the picture drawn later blends as the source would have.
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source, 255, 255, 255);
            SDL_SetTextureAlphaMod(source, 255);
            return SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
        });
    });
}

std::size_t SdlFittedTextures::fittedCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.texture; }));
}

SDL_Texture* SdlFittedTextures::drawnInto(int width, int height, Uint32 format, const std::function<bool()>& draw) {
    // Unfiltered from the start: setting it later binds the texture behind the
    // back of SDL's GL renderers, whose next copy of the texture they think is
    // bound would then read this one.
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    const std::string kept = quality ? quality : "";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Texture* made = SDL_CreateTexture(renderer_, format ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888),
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality ? kept.c_str() : nullptr);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool drawn = SDL_SetRenderTarget(renderer_, made) == 0;
    if (drawn) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        drawn = SDL_RenderClear(renderer_) == 0 && draw();
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_SetRenderTarget(renderer_, previous);
    }
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

}  // namespace engine
