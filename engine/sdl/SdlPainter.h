#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/sdl/SdlFittedTextures.h"
#include "engine/sdl/SdlSpriteCache.h"
#include "engine/sdl/SdlText.h"

namespace engine {

class SdlWindow;
class SpriteRenderer;

// The painter over an SDL window, in game screen pixels: sprites from the
// content's sprites/ folder (a magenta box stands in for one that cannot be
// read) and DejaVu Sans text, both rasterised for the window's pixel density.
class SdlPainter : public Painter {
public:
    static constexpr Color missingSpriteColor{1, 0, 1, 1};

    // Rasterised sprites are kept in `diskCache` between runs.
    SdlPainter(SdlWindow& window, const std::filesystem::path& contentDir, DiskCache diskCache = DiskCache());
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void fillRect(const Rect& rect, Color color) override;
    void drawSprite(std::string_view sprite, const Rect& rect, float rotationDegrees, Color color) override;
    void drawText(std::string_view text, const Rect& rect, float fontSize, Color color, TextAlign align) override;
    Vec2 measureText(std::string_view text, float fontSize) override;
    // Triangles, with a pixel-wide fade at each edge instead of stair steps.
    void fillRing(Vec2 center, float outer, float inner, Color color) override;

    // Mirrored in the sprite's own axes before it is turned.
    void drawSprite(std::string_view sprite, const Rect& rect, float rotationDegrees, Color color, bool flipX, bool flipY);
    // A renderer's sprite over `rect` in `color`, turned and mirrored as its object is.
    void drawRenderer(const SpriteRenderer& renderer, const Rect& rect, Color color);
    // The one colour `sprite` is drawn in at `pixels` game pixels, when it is one colour.
    std::optional<Color> flatColor(std::string_view sprite, float pixels);
    // Only the part of the unturned sprite stretched over `whole` that falls in `part`.
    void drawSpritePart(std::string_view sprite, const Rect& whole, const Rect& part, Color color);
    void drawText(std::string_view text, const Rect& rect, float fontSize, Color color, TextAlign align, FontWeight weight);
    Vec2 measureText(std::string_view text, float fontSize, FontWeight weight);

    // Once at the start of every frame.
    void beginFrame() { fitted_.beginFrame(); }

    SdlSpriteCache& sprites() { return sprites_; }
    SdlFittedTextures& fitted() { return fitted_; }
    SdlText& text() { return text_; }

private:
    int pixelSizeFor(float fontSize) const;
    // The ring's triangles into vertices_ and indices_.
    void ringShape(Vec2 center, float outer, float inner, float feather, int segments, SDL_Color solid);
    void drawTurned(SDL_Texture* texture, const Rect& rect, float rotationDegrees, Color color, bool opaque, bool flipX, bool flipY);

    SdlWindow& window_;
    SdlSpriteCache sprites_;
    SdlText text_;
    SdlFittedTextures fitted_;
    SDL_Texture* white_;                // one white pixel: tinted, turned boxes
    std::vector<SDL_Vertex> vertices_;  // reused by every turned sprite and ring
    std::vector<int> indices_;
};

}  // namespace engine
