#include "engine/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlColor.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {
namespace {

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// An opaque picture drawn at full alpha covers what is under it: no blending, which a software renderer pays for by the pixel.
void tint(SDL_Texture* texture, Color color, bool opaque = false) {
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(color.a));
    SDL_SetTextureBlendMode(texture, opaque && channel(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* makeWhitePixel(SDL_Renderer* renderer) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xFFFFFFFF;
    SDL_UpdateTexture(t, nullptr, &white, 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

SdlPainter::SdlPainter(SdlWindow& window, const std::filesystem::path& contentDir, DiskCache diskCache)
    : window_(window),
      sprites_(window.renderer(), contentDir / "sprites", std::move(diskCache)),
      text_(window.renderer(), contentDir),
      fitted_(window.renderer()),
      white_(makeWhitePixel(window.renderer())) {}

SdlPainter::~SdlPainter() { SDL_DestroyTexture(white_); }

void SdlPainter::fillRect(const Rect& rect, Color color) {
    // Only the part on the screen: a layer over a whole map is a screenful of fill.
    const Vec2 screen = window_.gameSize();
    const float left = std::max(rect.x, 0.0f);
    const float top = std::max(rect.y, 0.0f);
    const float right = std::min(rect.x + rect.w, screen.x);
    const float bottom = std::min(rect.y + rect.h, screen.y);
    if (right <= left || bottom <= top || color.a <= 0) return;
    SDL_Renderer* r = window_.renderer();
    // An opaque fill replaces what is under it; blending it would read every pixel first.
    SDL_SetRenderDrawBlendMode(r, channel(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    const SDL_FRect area{left, top, right - left, bottom - top};
    SDL_RenderFillRectF(r, &area);
}

void SdlPainter::ringShape(Vec2 center, float outer, float inner, float feather, int segments, SDL_Color solid) {
    constexpr float pi = 3.14159265f;
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    // Bands from the inside out, each a radius and its colour; a disc starts at its centre.
    std::vector<std::pair<float, SDL_Color>> bands;
    if (inner > feather) {
        bands = {{inner - feather, clear}, {inner + feather, solid}};
    } else {
        bands = {{0, solid}};
    }
    bands.push_back({std::max(outer - feather, bands.back().first), solid});
    bands.push_back({outer + feather, clear});

    vertices_.clear();
    indices_.clear();
    for (const auto& [radius, shade] : bands) {
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * pi * static_cast<float>(i) / static_cast<float>(segments);
            vertices_.push_back({{center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, shade, {0, 0}});
        }
    }
    const int row = segments + 1;
    for (std::size_t band = 0; band + 1 < bands.size(); ++band) {
        const int in = static_cast<int>(band) * row;
        const int out = in + row;
        // From a disc's centre one triangle a segment: the other of the pair would
        // be empty, and SDL's software renderer leaves parts of a disc undrawn
        // where it is given empty triangles.
        const bool fromCentre = bands[band].first <= 0;
        for (int i = 0; i < segments; ++i) {
            indices_.insert(indices_.end(), {in + i, out + i, out + i + 1});
            if (!fromCentre) indices_.insert(indices_.end(), {in + i, out + i + 1, in + i + 1});
        }
    }
}

void SdlPainter::fillRing(Vec2 center, float outer, float inner, Color color) {
    if (outer <= 0 || color.a <= 0) return;
    constexpr float feather = 0.75f;  // half the fade, on each side of an edge
    constexpr int steps = 16;         // a ring's place within a pixel, in sixteenths
    const int segments = std::clamp(static_cast<int>(outer * 1.5f), 24, 256);
    const SDL_Color solid{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    SDL_Renderer* r = window_.renderer();
    auto draw = [&] {
        return SDL_RenderGeometry(r, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                                  static_cast<int>(indices_.size())) == 0;
    };

    // Its picture, in drawable pixels, in a square of its own: a copy of it is
    // a few triangles where the ring is hundreds. A large square would blend
    // more clear pixels than the ring has.
    constexpr int largestPicture = 256;
    const float density = window_.pixelDensity();
    const Vec2 at = center * density;
    const Vec2 whole{std::floor(at.x), std::floor(at.y)};
    const int stepX = static_cast<int>(std::lround((at.x - whole.x) * steps));
    const int stepY = static_cast<int>(std::lround((at.y - whole.y) * steps));
    const int reach = static_cast<int>(std::ceil((outer + feather) * density)) + 1;
    const int side = 2 * reach + 2;
    const SdlFittedTextures::Key key{nullptr, static_cast<int>(std::lround(outer * density * steps)),
                                     static_cast<int>(std::lround(inner * density * steps)),
                                     static_cast<int>(static_cast<Uint32>(solid.r) << 24 | static_cast<Uint32>(solid.g) << 16 |
                                                      static_cast<Uint32>(solid.b) << 8 | solid.a),
                                     stepX * (steps + 1) + stepY};
    SDL_Texture* picture = side > largestPicture ? nullptr : fitted_.steady(key, [&] {
        return fitted_.drawnInto(side, side, 0, [&] {
            const float offset = static_cast<float>(reach);
            ringShape({offset + static_cast<float>(stepX) / steps, offset + static_cast<float>(stepY) / steps}, outer * density,
                      inner * density, feather * density, segments, solid);
            // Every texel as drawn, alpha included: the picture blends later as the ring would have.
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            return draw();
        });
    });
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (picture) {
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        const float size = static_cast<float>(side) / density;
        const SDL_FRect area{(whole.x - static_cast<float>(reach)) / density, (whole.y - static_cast<float>(reach)) / density, size, size};
        SDL_RenderCopyF(r, picture, nullptr, &area);
        return;
    }
    ringShape(center, outer, inner, feather, segments, solid);
    draw();
}

void SdlPainter::drawSprite(std::string_view sprite, const Rect& rect, float rotationDegrees, Color color) {
    drawSprite(sprite, rect, rotationDegrees, color, false, false);
}

void SdlPainter::drawSprite(std::string_view sprite, const Rect& rect, float rotationDegrees, Color color, bool flipX, bool flipY) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    const SdlSpriteCache::Look look = sprites_.look(sprite, std::max(rect.w, rect.h) * window_.pixelDensity());
    SDL_Texture* texture = look.texture;
    bool opaque = look.opaque;
    if (!texture) {
        texture = white_;
        opaque = false;
        color = {missingSpriteColor.r, missingSpriteColor.g, missingSpriteColor.b, color.a};
    } else if (look.flat) {
        color = color * *look.flat;
        // One colour: a fill of the part on the screen, however large the sprite.
        if (std::fmod(rotationDegrees, 360.0f) == 0) return fillRect(rect, color);
        texture = white_;
        opaque = false;
    }
    if (std::fmod(rotationDegrees, 360.0f) == 0 && !flipX && !flipY) {
        SDL_FRect area = toSdl(rect);
        const float density = window_.pixelDensity();
        const int width = static_cast<int>(std::lround(rect.w * density));
        const int height = static_cast<int>(std::lround(rect.h * density));
        if (SDL_Texture* fitted = texture == look.texture ? fitted_.fitted(texture, width, height) : nullptr) {
            // On whole drawable pixels, so each texel lands on one pixel.
            texture = fitted;
            area = {std::round(rect.x * density) / density, std::round(rect.y * density) / density, static_cast<float>(width) / density,
                    static_cast<float>(height) / density};
        }
        tint(texture, color, opaque);
        SDL_RenderCopyF(window_.renderer(), texture, nullptr, &area);
        return;
    }
    drawTurned(texture, rect, rotationDegrees, color, opaque, flipX, flipY);
}

void SdlPainter::drawRenderer(const SpriteRenderer& renderer, const Rect& rect, Color color) {
    const Transform& t = renderer.transform();
    const Vec3 scale = t.lossyScale();
    // The world turns counter-clockwise with y up; the screen turns clockwise
    // with y down.
    drawSprite(renderer.sprite, rect, -t.rotation(), color, renderer.flipX != (scale.x < 0), scale.y < 0);
}

void SdlPainter::drawTurned(SDL_Texture* texture, const Rect& rect, float rotationDegrees, Color color, bool opaque, bool flipX,
                            bool flipY) {
    // Textured triangles: SDL's software renderer turns a copied texture
    // through scratch pictures of its whole size, on screen or not, where it
    // draws triangles straight into the frame, clipped to it. It fills each
    // triangle's bounding box, so a long sprite (a road across the map) is cut
    // into near-square pieces along its length: the boxes of a turned long
    // quad's two triangles would cover most of the screen.
    constexpr float pi = 3.14159265f;
    constexpr int mostPieces = 64;
    constexpr float uncutLongSide = 256;  // game pixels; a small sprite's boxes are small anyway
    const float angle = rotationDegrees * pi / 180;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    const SDL_Color shade{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    const bool wide = rect.w >= rect.h;
    const float longSide = std::max(rect.w, rect.h);
    const int pieces =
        longSide < uncutLongSide ? 1 : std::clamp(static_cast<int>(std::ceil(longSide / std::min(rect.w, rect.h))), 1, mostPieces);
    vertices_.clear();
    indices_.clear();
    // Two corners across the sprite at each cut, from one end to the other.
    for (int i = 0; i <= pieces; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(pieces);
        for (int side = 0; side < 2; ++side) {
            const float fx = wide ? along : static_cast<float>(side);
            const float fy = wide ? static_cast<float>(side) : along;
            const float x = (fx - 0.5f) * rect.w;
            const float y = (fy - 0.5f) * rect.h;
            // Clockwise on the screen, y down.
            const float u = flipX ? 1 - fx : fx;
            const float v = flipY ? 1 - fy : fy;
            vertices_.push_back({{centre.x + x * c - y * s, centre.y + x * s + y * c}, shade, {u, v}});
        }
        if (i == 0) continue;
        // Both triangles clockwise on the screen, as an uncut quad's.
        const int a = 2 * (i - 1);
        if (wide) {
            indices_.insert(indices_.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        } else {
            indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    tint(texture, {1, 1, 1, 1}, opaque && shade.a == 255);
    SDL_RenderGeometry(window_.renderer(), texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

std::optional<Color> SdlPainter::flatColor(std::string_view sprite, float pixels) {
    return sprites_.look(sprite, pixels * window_.pixelDensity()).flat;
}

void SdlPainter::drawSpritePart(std::string_view sprite, const Rect& whole, const Rect& part, Color color) {
    if (whole.w <= 0 || whole.h <= 0 || part.w <= 0 || part.h <= 0 || color.a <= 0) return;
    // The texture of the whole sprite's size, so every part of it matches.
    const SdlSpriteCache::Look look = sprites_.look(sprite, std::max(whole.w, whole.h) * window_.pixelDensity());
    SDL_Texture* texture = look.texture;
    if (!texture) {
        fillRect(part, {missingSpriteColor.r, missingSpriteColor.g, missingSpriteColor.b, color.a});
        return;
    }
    if (look.flat) return fillRect(part, color * *look.flat);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const float sx = static_cast<float>(w) / whole.w;
    const float sy = static_cast<float>(h) / whole.h;
    const SDL_Rect source{static_cast<int>(std::lround((part.x - whole.x) * sx)), static_cast<int>(std::lround((part.y - whole.y) * sy)),
                          std::max(1, static_cast<int>(std::lround(part.w * sx))), std::max(1, static_cast<int>(std::lround(part.h * sy)))};
    tint(texture, color, look.opaque);
    const SDL_FRect area = toSdl(part);
    SDL_RenderCopyF(window_.renderer(), texture, &source, &area);
}

int SdlPainter::pixelSizeFor(float fontSize) const { return static_cast<int>(std::lround(fontSize * window_.pixelDensity())); }

void SdlPainter::drawText(std::string_view text, const Rect& rect, float fontSize, Color color, TextAlign align) {
    drawText(text, rect, fontSize, color, align, FontWeight::Regular);
}

void SdlPainter::drawText(std::string_view text, const Rect& rect, float fontSize, Color color, TextAlign align, FontWeight weight) {
    if (color.a <= 0) return;
    const SdlText::Line line = text_.line(text, pixelSizeFor(fontSize), weight, color);
    if (!line.texture) return;
    // Rasterised in drawable pixels, laid out in game pixels.
    const float density = window_.pixelDensity();
    const float w = static_cast<float>(line.width) / density;
    const float h = static_cast<float>(line.height) / density;
    float x = rect.x;
    if (align == TextAlign::Center) x = rect.x + (rect.w - w) / 2;
    if (align == TextAlign::Right) x = rect.x + rect.w - w;
    const SDL_FRect area{x, rect.y + (rect.h - h) / 2, w, h};
    SDL_SetTextureAlphaMod(line.texture, channel(color.a));
    SDL_RenderCopyF(window_.renderer(), line.texture, nullptr, &area);
}

Vec2 SdlPainter::measureText(std::string_view text, float fontSize) { return measureText(text, fontSize, FontWeight::Regular); }

Vec2 SdlPainter::measureText(std::string_view text, float fontSize, FontWeight weight) {
    return text_.measure(text, pixelSizeFor(fontSize), weight) * (1 / window_.pixelDensity());
}

}  // namespace engine
