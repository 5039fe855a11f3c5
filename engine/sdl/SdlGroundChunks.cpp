/*
 * Keeps still sprites as square textures and copies those to the screen, drawing the sprites
 * themselves where a texture is missing. prepare() must run before paint() in a frame: it settles
 * the layout, has gather() file the sorted sprites under cells with a signature each, drops chunks
 * in range whose signature differs and makes a few new ones. paint() then relies on what is left
 * in cells_, sprites_ and inView_. A ready cell has an entry in chunks_ whose lastUsed is frame_,
 * which keeps makeRoom() from dropping it.
 */
#include "engine/sdl/SdlGroundChunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteGrid.h"
#include "engine/render/SpriteHole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlColor.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlRenderSystem.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {
namespace {

constexpr std::uint64_t emptySignature = 0xcbf29ce484222325ull;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

// Its bits (the browser build's library has no std::bit_cast).
std::uint64_t mix(std::uint64_t h, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return mix(h, static_cast<std::uint64_t>(bits));
}

}  // namespace

SdlGroundChunks::SdlGroundChunks(Engine& engine, SdlWindow& window, SdlPainter& painter)
    : engine_(engine), window_(window), painter_(painter) {}

SdlGroundChunks::~SdlGroundChunks() { dropAll(); }

bool SdlGroundChunks::canHold(Engine& engine, const SpriteRenderer& renderer) {
    return SpriteGrid::of(engine).isStill(renderer) && !renderer.gameObject().getComponent<SpriteHole>();
}

// Belongs outside the span from prepare() to paint(): dropAll() leaves cells marked ready, and
// paint() looks their chunks up with at(), which throws for a missing key.
void SdlGroundChunks::setEnabled(bool on) {
    enabled_ = on;
    if (!on) dropAll();
}

bool SdlGroundChunks::drewFromChunk(const SpriteRenderer& renderer) const {
    return std::any_of(chunks_.begin(), chunks_.end(), [&](const auto& kept) {
        const Chunk& c = kept.second;
        return c.lastDrawn == frame_ && std::find(c.holds.begin(), c.holds.end(), renderer.id()) != c.holds.end();
    });
}

SdlGroundChunks::Layout SdlGroundChunks::layoutFor(const Camera& camera) const {
    Layout l;
    l.pixelsPerUnit = camera.pixelsPerUnit();
    l.density = window_.pixelDensity();
    l.game = window_.gameSize();
    l.background = {camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1};
    const float perUnit = l.pixelsPerUnit * l.density;
    constexpr float smallestSide = 1.0f / 64;
    constexpr float largestWorldSide = 1024;
    // At 40 drawable pixels per unit, 8 units make 320, so the side halves to 4 (160 pixels); at
    // 10 they make 80, so it doubles to 16 (160 pixels). The bounds end the loops at a zoom of
    // zero or infinity, which usable() refuses.
    l.side = 8;
    while (l.side * perUnit > largestSide && l.side > smallestSide) l.side /= 2;
    while (2 * l.side * perUnit <= largestSide && l.side < largestWorldSide) l.side *= 2;
    return l;
}

bool SdlGroundChunks::usable(const Layout& l) const {
    const float side = l.side * l.pixelsPerUnit;  // game pixels
    // The painter's fills are cut to the game screen, so a chunk must fit in it.
    constexpr float fewestPixels = 8;
    return std::isfinite(side) && side * l.density >= fewestPixels && side <= std::min(l.game.x, l.game.y);
}

SDL_Rect SdlGroundChunks::pixelsOf(int x, int y) const {
    const double step = static_cast<double>(layout_.side) * layout_.pixelsPerUnit * layout_.density;
    const auto at = [step](int i) { return static_cast<int>(std::llround(i * step)); };
    // Each edge is rounded from its own index, so a cell's right edge is its neighbour's left.
    // With a step of 100.4 the edges are 0, 100 and 201, giving widths of 100 and 101. World y
    // points up and pixel y down, so the top comes from row y + 1, negated.
    const int left = at(x);
    const int top = -at(y + 1);
    return {left, top, at(x + 1) - left, -at(y) - top};
}

SdlGroundChunks::Range SdlGroundChunks::rangeOf(const WorldRect& area) const {
    // floor, not a bare cast, so that a quotient of -0.5 falls in cell -1 instead of 0. An area
    // ending exactly on a cell's edge also takes in the next cell.
    const auto cell = [this](float v) { return static_cast<int>(std::floor(v / layout_.side)); };
    return {cell(area.min.x), cell(area.min.y), cell(area.max.x), cell(area.max.y)};
}

WorldRect SdlGroundChunks::reachOf(const SpriteRenderer& r) const {
    // A drawable pixel more all round: a picture drawn on whole pixels lands up to half of one off its place.
    const WorldRect b = r.worldBounds();
    const float pixel = 1 / (layout_.pixelsPerUnit * layout_.density);
    return {b.min - Vec2{pixel, pixel}, b.max + Vec2{pixel, pixel}};
}

// Hashes what the picture of this sprite depends on. A new property that changes how a sprite is
// drawn has to be mixed in here, or chunks would keep showing the old look.
std::uint64_t SdlGroundChunks::lookOf(const SpriteRenderer& r) {
    const Transform& t = r.transform();
    const Vec3 at = t.position();
    const Vec3 scale = t.lossyScale();
    const Vec2 size = r.worldSize() * layout_.pixelsPerUnit;
    const Color color = r.drawnColor();
    // The texture as well: a sprite drawn from a nearer size while its own is rasterised is drawn again once that is ready.
    const SDL_Texture* texture = painter_.sprites().look(r.sprite, std::max(size.x, size.y) * layout_.density).texture;
    std::uint64_t h = mix(emptySignature, static_cast<std::uint64_t>(std::hash<std::string_view>{}(r.sprite)));
    h = mix(h, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(texture)));
    for (const float v : {at.x, at.y, size.x, size.y, t.rotation(), color.r, color.g, color.b, color.a}) h = mix(h, v);
    // Three separate bits tell the mirrorings apart: flipX alone gives 4, a negative x scale alone
    // 2, a negative y scale alone 1.
    return mix(h, static_cast<std::uint64_t>(r.flipX) << 2 | static_cast<std::uint64_t>(scale.x < 0) << 1 |
                      static_cast<std::uint64_t>(scale.y < 0));
}

void SdlGroundChunks::gather(Order end, const Range& range) {
    range_ = range;
    cells_.resize(static_cast<std::size_t>(range.x1 - range.x0 + 1) * static_cast<std::size_t>(range.y1 - range.y0 + 1));
    for (Cell& c : cells_) {
        c.sprites.clear();
        c.signature = emptySignature;
        c.inView = c.ready = false;
    }
    sprites_.clear();
    // Whole cells, not just the view: a chunk outlives this view, so it needs the sprites that
    // reach the parts of its cell now off screen.
    const WorldRect area{Vec2{static_cast<float>(range.x0), static_cast<float>(range.y0)} * layout_.side,
                         Vec2{static_cast<float>(range.x1 + 1), static_cast<float>(range.y1 + 1)} * layout_.side};
    SpriteRenderer::forEachOverlapping(engine_, area, [&](SpriteRenderer& r) {
        const Order order{r.sortingOrder, r.creationOrder()};
        if (!r.sprite.empty() && order < end && canHold(engine_, r)) sprites_.emplace_back(order, &r);
    });
    // Has to come before the loop below, which fills each cell in drawing order and mixes the
    // signature in that same order.
    std::sort(sprites_.begin(), sprites_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, r] : sprites_) {
        // The id goes in too: a sprite replaced by an identical one leads to a new chunk, so that
        // holds names the current renderer.
        const std::uint64_t look = mix(lookOf(*r), static_cast<std::uint64_t>(r->id().index) << 32 | r->id().generation);
        const Range over = rangeOf(reachOf(*r));
        for (int y = std::max(over.y0, range.y0); y <= std::min(over.y1, range.y1); ++y) {
            for (int x = std::max(over.x0, range.x0); x <= std::min(over.x1, range.x1); ++x) {
                Cell& c = cellAt(x, y);
                c.sprites.push_back(r);
                c.signature = mix(c.signature, look);
            }
        }
    }
}

void SdlGroundChunks::prepare(const Camera& camera, Order end) {
    ++frame_;
    // The signatures would still match although the pictures are lost, so nothing else would have
    // these chunks redrawn. The count rises in beginFrame(), which has to run first for the loss
    // to be seen this frame.
    if (painter_.fitted().targetsLostCount() != targetsLost_) {
        targetsLost_ = painter_.fitted().targetsLostCount();
        dropAll();
    }
    const Layout layout = layoutFor(camera);
    steady_ = layout == layout_;
    if (!steady_) {
        dropAll();
        layout_ = layout;
    }
    const bool on = enabled_ && usable(layout_);
    const WorldRect view = camera.viewRect();
    const Vec2 margin{layout_.side / 2, layout_.side / 2};
    inView_ = rangeOf(view);
    const Range& inView = inView_;
    // When off or unusable, only cells in view are gathered; none becomes ready, and paint() draws
    // their sprites one by one. Otherwise half a chunk is added on each side, so cells can be made
    // before they scroll in.
    gather(end, on ? rangeOf({view.min - margin, view.max + margin}) : inView);
    for (int y = inView.y0; y <= inView.y1; ++y) {
        for (int x = inView.x0; x <= inView.x1; ++x) cellAt(x, y).inView = true;
    }

    if (on) {
        // A chunk that holds what its cell would now is ready; any other goes.
        for (int y = range_.y0; y <= range_.y1; ++y) {
            for (int x = range_.x0; x <= range_.x1; ++x) {
                auto it = chunks_.find(key(x, y));
                if (it == chunks_.end()) continue;
                Cell& c = cellAt(x, y);
                // Chunks outside the range are not compared; they age, and are checked once their
                // cell is in range again, before paint() can use them.
                if (it->second.signature == c.signature) {
                    c.ready = true;
                    it->second.lastUsed = frame_;
                } else {
                    drop(it);
                }
            }
        }
    }

    // None while the zoom changes: they would go next frame.
    int budget = on && steady_ ? buildsPerFrame : 0;
    // The margin gets what the view leaves of the budget: with 3 cells missing in view, one margin
    // cell is made. A failed make() uses up its turn too, which bounds the attempts per frame.
    for (const bool wantInView : {true, false}) {
        for (int y = range_.y0; y <= range_.y1 && budget > 0; ++y) {
            for (int x = range_.x0; x <= range_.x1 && budget > 0; ++x) {
                Cell& c = cellAt(x, y);
                if (c.inView != wantInView || c.ready || c.sprites.empty()) continue;
                --budget;
                c.ready = make(x, y, c);
            }
        }
    }

    // Not through drop(), which would erase from the map while std::erase_if walks it, so the
    // pixel count is lowered here.
    std::erase_if(chunks_, [this](auto& kept) {
        if (frame_ - kept.second.lastUsed <= keptUnusedFrames) return false;
        pixelsHeld_ -= kept.second.pixels;
        SDL_DestroyTexture(kept.second.texture);
        return true;
    });
}

void SdlGroundChunks::paint(const Camera& camera, float keep, const SDL_Rect* clip) {
    const WorldRect view = camera.viewRect();
    const Range& inView = inView_;
    const Color shade{keep, keep, keep, 1};
    // The world's pixel grid lands on whole drawable pixels of the screen.
    const double perUnit = static_cast<double>(layout_.pixelsPerUnit) * layout_.density;
    const Vec3 eye = camera.transform().position();
    // Cell edges are whole already, so rounding the offset is enough. A game 800 wide at density
    // 1, with the eye at x 10 and 40 pixels per unit, gives 400 - 400 = 0; column 2 of side 4 then
    // starts at pixel 320, just where world x 8 belongs.
    const double offsetX = std::round(layout_.game.x / 2.0 * layout_.density - eye.x * perUnit);
    const double offsetY = std::round(layout_.game.y / 2.0 * layout_.density + eye.y * perUnit);
    const double d = layout_.density;
    const auto areaOf = [&](int x, int y) {
        const SDL_Rect px = pixelsOf(x, y);
        return SDL_FRect{static_cast<float>((px.x + offsetX) / d), static_cast<float>((px.y + offsetY) / d), static_cast<float>(px.w / d),
                         static_cast<float>(px.h / d)};
    };

    // The sprites over a cell in view without its chunk, one by one and whole,
    // cut to the box round those cells: a ground as large as the view would
    // otherwise cost a screenful. The chunks drawn next cover what they drew
    // outside those cells.
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (int y = inView.y0; y <= inView.y1; ++y) {
        for (int x = inView.x0; x <= inView.x1; ++x) {
            if (cellAt(x, y).ready || cellAt(x, y).sprites.empty()) continue;
            const SDL_FRect a = areaOf(x, y);
            left = std::min(left, a.x);
            top = std::min(top, a.y);
            right = std::max(right, a.x + a.w);
            bottom = std::max(bottom, a.y + a.h);
        }
    }
    if (left < right) {
        SDL_Renderer* renderer = window_.renderer();
        const bool clipped = SDL_RenderIsClipEnabled(renderer);
        SDL_Rect kept{};
        SDL_RenderGetClipRect(renderer, &kept);
        SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
        box.w = static_cast<int>(std::ceil(right)) - box.x;
        box.h = static_cast<int>(std::ceil(bottom)) - box.y;
        if (clipped) SDL_IntersectRect(&box, &kept, &box);
        SDL_RenderSetClipRect(renderer, &box);
        for (const auto& [order, r] : sprites_) {
            if (!r->worldBounds().overlaps(view)) continue;
            const Range over = rangeOf(reachOf(*r));
            // Touching one unready cell in view is enough to be drawn; a sprite whose cells in
            // view are all ready is already in their chunks.
            bool loose = false;
            for (int y = std::max(over.y0, inView.y0); y <= std::min(over.y1, inView.y1) && !loose; ++y) {
                for (int x = std::max(over.x0, inView.x0); x <= std::min(over.x1, inView.x1) && !loose; ++x) loose = !cellAt(x, y).ready;
            }
            if (loose) painter_.drawRenderer(*r, SdlRenderSystem::screenRect(*r, camera), r->drawnColor() * shade);
        }
        SDL_RenderSetClipRect(renderer, clipped ? &kept : nullptr);
    }

    for (int y = inView.y0; y <= inView.y1; ++y) {
        for (int x = inView.x0; x <= inView.x1; ++x) {
            if (!cellAt(x, y).ready) continue;
            Chunk& chunk = chunks_.at(key(x, y));
            chunk.lastDrawn = frame_;
            const SDL_FRect area = areaOf(x, y);
            if (clip && !(area.x < static_cast<float>(clip->x + clip->w) && static_cast<float>(clip->x) < area.x + area.w &&
                          area.y < static_cast<float>(clip->y + clip->h) && static_cast<float>(clip->y) < area.y + area.h)) {
                continue;
            }
            // Chunks are made at full brightness and dimmed at the copy, background included, so a
            // changing keep needs no new chunks.
            SDL_SetTextureColorMod(chunk.texture, channel(keep), channel(keep), channel(keep));
            SDL_RenderCopyF(window_.renderer(), chunk.texture, nullptr, &area);
        }
    }
}

bool SdlGroundChunks::make(int x, int y, Cell& cell) {
    const SDL_Rect px = pixelsOf(x, y);
    const int pixels = px.w * px.h;
    if (px.w <= 0 || px.h <= 0 || !makeRoom(pixels)) return false;
    SDL_Renderer* renderer = window_.renderer();
    const float d = layout_.density;
    const double perUnit = static_cast<double>(layout_.pixelsPerUnit) * d;
    SDL_Texture* texture = painter_.fitted().drawnInto(px.w, px.h, 0, [&] {
        const Color& bg = layout_.background;
        SDL_SetRenderDrawColor(renderer, channel(bg.r), channel(bg.g), channel(bg.b), 255);
        if (SDL_RenderClear(renderer) != 0) return false;
        // In game pixels, as on the screen, with the chunk's corner at the origin.
        if (SDL_RenderSetScale(renderer, d, d) != 0) return false;
        for (const SpriteRenderer* r : cell.sprites) {
            const Vec3 at = r->transform().position();
            const Vec2 size = r->worldSize() * layout_.pixelsPerUnit;
            // With 40 pixels per unit, density 1 and side 4, cell (1, 0) has its corner at (160,
            // -160). A sprite at (5, 1) lands at 200 - 160 = 40 across and -40 + 160 = 120 down.
            const Vec2 centre{static_cast<float>((at.x * perUnit - px.x) / d), static_cast<float>((-at.y * perUnit - px.y) / d)};
            painter_.drawRenderer(*r, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, r->drawnColor());
        }
        return true;
    });
    if (!texture) return false;
    // Every pixel is opaque: a plain copy, with nothing to blend.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // prepare() has dropped any chunk here that no longer matched, so the key is free; assigning
    // over a live entry would leak its texture and count its pixels twice.
    Chunk& chunk = chunks_[key(x, y)];
    chunk.texture = texture;
    chunk.pixels = pixels;
    chunk.signature = cell.signature;
    chunk.lastUsed = frame_;
    chunk.holds.clear();
    for (const SpriteRenderer* r : cell.sprites) chunk.holds.push_back(r->id());
    pixelsHeld_ += pixels;
    ++made_;
    return true;
}

long long SdlGroundChunks::pixelsCap() const {
    const double screen = static_cast<double>(layout_.game.x) * layout_.game.y * layout_.density * layout_.density;
    // A game of 800 x 600 at density 2 has 1,920,000 drawable pixels, so the cap is 7,680,000.
    return static_cast<long long>(screensKept * screen);
}

bool SdlGroundChunks::makeRoom(int pixels) {
    const long long cap = pixelsCap();
    // Chunks used this frame may belong to cells already marked ready. Once only those are left it
    // gives up, and the cell stays without a chunk; chunks dropped on the way stay gone.
    while (pixelsHeld_ + pixels > cap) {
        // The longest unused, never one this frame needs.
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            if (it->second.lastUsed < frame_ && (oldest == chunks_.end() || it->second.lastUsed < oldest->second.lastUsed)) oldest = it;
        }
        if (oldest == chunks_.end()) return false;
        drop(oldest);
    }
    return true;
}

// The iterator is invalid afterwards, so callers must not use it again.
void SdlGroundChunks::drop(std::unordered_map<std::int64_t, Chunk>::iterator it) {
    pixelsHeld_ -= it->second.pixels;
    SDL_DestroyTexture(it->second.texture);
    chunks_.erase(it);
}

void SdlGroundChunks::dropAll() {
    for (auto& [k, chunk] : chunks_) SDL_DestroyTexture(chunk.texture);
    chunks_.clear();
    pixelsHeld_ = 0;
}

}  // namespace engine
