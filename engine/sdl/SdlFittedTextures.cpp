#include "engine/sdl/SdlFittedTextures.h"

#include <algorithm>

namespace engine {

SdlFittedTextures::~SdlFittedTextures() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

void SdlFittedTextures::beginFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& kept) {
        if (frame_ - kept.second.lastAsked <= keptUnusedFrames) return false;
        SDL_DestroyTexture(kept.second.texture);
        return true;
    });
}

SDL_Texture* SdlFittedTextures::fitted(SDL_Texture* source, int width, int height) {
    if (!source || std::max(width, height) < smallestSide || std::min(width, height) <= 0) return nullptr;
    auto [it, added] = entries_.try_emplace({source, width, height}, Entry{nullptr, frame_, frame_});
    Entry& entry = it->second;
    entry.lastAsked = frame_;
    if (!entry.texture && frame_ > entry.firstAsked) {
        entry.texture = make(source, width, height);
        // One that cannot be made is not tried again every frame: it waits as long as an unused one is kept.
        if (!entry.texture) entry.firstAsked = frame_ + keptUnusedFrames;
    }
    return entry.texture;
}

std::size_t SdlFittedTextures::fittedCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.texture; }));
}

SDL_Texture* SdlFittedTextures::make(SDL_Texture* source, int width, int height) {
    Uint32 format = 0;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* made = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool drawn = SDL_SetRenderTarget(renderer_, made) == 0;
    if (drawn) {
        // Every texel as filtered, alpha included: the picture drawn later blends as the source would have.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        drawn = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
        SDL_SetRenderTarget(renderer_, previous);
    }
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    return made;
}

}  // namespace engine
