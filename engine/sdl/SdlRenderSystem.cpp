/*
 * Builds each frame in a fixed order: fit the window, draw the world, draw the overlays, present.
 * For the world, drawWorld() gathers what the camera sees into drawn_, sorts it, and lets
 * grounded() count the bottom entries that ground_ paints in their place. findVeil() then decides
 * between one plain pass of drawRange() and drawVeiled(), which runs drawRange() over separate
 * clipped regions. These methods share drawn_ and grounded_, which fit the current frame only
 * after the sort and grounded() have run.
 */
#include "engine/sdl/SdlRenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Content.h"
#include "engine/content/SceneAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteHole.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTrail.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

// ground_ is handed painter_, so painter_ has to stay declared before it in the class: members are
// built in declaration order.
SdlRenderSystem::SdlRenderSystem(Engine& engine, SdlWindow& window)
    : engine_(engine),
      window_(window),
      painter_(window, engine.content().directory(), engine.diskCache()),
      ground_(engine, window, painter_) {
    window_.fitScreen(engine_.screen());
}

// The position is the sprite's middle, so half the size comes off to reach the top left corner. A
// sprite of 2 by 1 units at 50 pixels per unit, centred on (400, 300), gives {350, 275, 100, 50}.
Rect SdlRenderSystem::screenRect(const SpriteRenderer& renderer, const Camera& camera) {
    const Vec2 centre = camera.worldToScreenPoint(renderer.transform().position());
    const Vec2 size = renderer.worldSize() * camera.pixelsPerUnit();
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void SdlRenderSystem::sceneLoaded(Scene& /*scene*/, const SceneAssets& assets) {
    // Sizes as the scene's first frame will draw them; other sizes come from the disk cache, or the background.
    constexpr float unknownSize = 64;
    window_.fitScreen(engine_.screen());
    const Camera* camera = Camera::main(engine_);
    const float density = window_.pixelDensity();
    for (const auto& [name, sizes] : assets.sprites) {
        float pixels = sizes.screen;
        // The larger of the two uses wins. A sprite used at 48 screen pixels and at 2 world units
        // under 40 pixels per unit is warmed for 80, or for 160 at a density of 2.
        if (camera && sizes.world > 0) pixels = std::max(pixels, sizes.world * camera->pixelsPerUnit());
        painter_.sprites().warm(name, (pixels > 0 ? pixels : unknownSize) * density);
    }
}

void SdlRenderSystem::draw() {
    // Before drawing, so the frame and the next frame's input see the window's
    // present shape.
    window_.fitScreen(engine_.screen());
    painter_.beginFrame();
    // drawWorld() clears the window itself, in the camera's colour or a darkened form of it, so
    // the black clear serves just the branch without a camera.
    if (Camera* camera = Camera::main(engine_)) {
        drawWorld(*camera);
    } else {
        window_.clear({0, 0, 0, 1});
    }
    // Overlays follow the world so that they lie on top of it, and both must be drawn before
    // present() shows the frame.
    engine_.forEachSystem([this](EngineSystem& s) { s.paintOverlay(*this); });
    window_.present();
}

namespace {

Color darkened(Color color, float keep) { return color * Color{keep, keep, keep, 1}; }

// Edges that merely touch do not count: with a clip from x 0 to 100, bounds that start at x 100
// are left out.
bool reaches(const Rect& bounds, const SDL_Rect& clip) {
    return bounds.x < static_cast<float>(clip.x + clip.w) && static_cast<float>(clip.x) < bounds.x + bounds.w &&
           bounds.y < static_cast<float>(clip.y + clip.h) && static_cast<float>(clip.y) < bounds.y + bounds.h;
}

// Where a box of the world lands on the game screen (y turns down there).
Rect screenBoundsOf(const WorldRect& box, const Camera& camera) {
    // The flip of y swaps which corner is the upper one, hence the minima and absolute
    // differences. Corners landing at (10, 90) and (60, 20) give {10, 20, 50, 70}.
    const Vec2 a = camera.worldToScreenPoint(Vec3(box.min));
    const Vec2 b = camera.worldToScreenPoint(Vec3(box.max));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

void SdlRenderSystem::drawWorld(const Camera& camera) {
    drawn_.clear();
    const WorldRect view = camera.viewRect();
    SpriteRenderer::forEachOverlapping(engine_, view, [&](SpriteRenderer& r) {
        if (!r.sprite.empty()) {
            drawn_.push_back({r.sortingOrder, r.creationOrder(), &r, nullptr, screenBoundsOf(r.worldBounds(), camera)});
        }
    });
    // Unlike the sprites, trails are not asked for by view, so the test against it is made here.
    SpriteTrail::forEachActive(engine_, [&](SpriteTrail& t) {
        if (t.sprite.empty() || t.prints().empty() || !t.worldBounds().overlaps(view)) return;
        drawn_.push_back({t.sortingOrder, t.creationOrder(), nullptr, &t, screenBoundsOf(t.worldBounds(), camera)});
    });
    // std::sort is not stable, so the creation order as second key is what keeps overlapping
    // sprites of one sortingOrder from swapping between frames.
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.creationOrder < b.creationOrder;
    });
    // The leading run of still sprites comes from the ground's chunks.
    ground_.prepare(camera, grounded());
    if (const std::optional<Veil> veil = findVeil(camera)) {
        drawVeiled(*veil, camera, view);
        return;
    }
    window_.clear(camera.backgroundColor);
    drawRange(0, drawn_.size(), camera, view, 1);
}

// Needs drawn_ already sorted. The run ends at the first trail or the first sprite the chunks
// cannot hold: if entries 0 to 2 can be held and entry 3 cannot, grounded_ becomes 3 and entry 3's
// place in the order is returned as the limit.
SdlGroundChunks::Order SdlRenderSystem::grounded() {
    grounded_ = 0;
    while (grounded_ < drawn_.size() && drawn_[grounded_].sprite && SdlGroundChunks::canHold(engine_, *drawn_[grounded_].sprite))
        ++grounded_;
    if (grounded_ == drawn_.size()) return SdlGroundChunks::Order::last();
    return {drawn_[grounded_].sortingOrder, drawn_[grounded_].creationOrder};
}

// Searches from the bottom of the draw order for the first layer that a tint can replace. It has
// to be an unturned sprite with an enabled hole and a target, cover the whole game screen, and be
// evenly black. A layer that fails one of these tests is left for drawRange() to draw as a sprite.
std::optional<SdlRenderSystem::Veil> SdlRenderSystem::findVeil(const Camera& camera) {
    const Vec2 screen = window_.gameSize();
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const SpriteRenderer* r = drawn_[i].sprite;
        if (!r) continue;
        const auto* hole = r->gameObject().getComponent<SpriteHole>();
        if (!hole || !hole->enabled() || !hole->target || r->transform().rotation() != 0) continue;
        const Rect whole = screenRect(*r, camera);
        if (whole.x > 0 || whole.y > 0 || whole.x + whole.w < screen.x || whole.y + whole.h < screen.y) continue;
        const std::optional<Color> flat = painter_.flatColor(r->sprite, std::max(whole.w, whole.h));
        if (!flat) continue;
        const Color color = r->drawnColor() * *flat;
        // Only black only darkens; any other colour would add light of its own.
        constexpr float unseen = 0.5f / 255;
        // The limit is half a step of an 8-bit channel, about 0.00196, below which a channel
        // rounds to 0.
        if (color.r >= unseen || color.g >= unseen || color.b >= unseen) continue;
        const Vec2 at = camera.worldToScreenPoint(hole->target->transform().position());
        const float radius = hole->drawnRadius() * camera.pixelsPerUnit();
        // Both edges are clamped and rounded before the size is taken from them, so the square
        // stays on the screen. On a screen 800 wide, a target at x 30 with radius 50 gives left 0
        // and width 80; one at x -100 gives width 0.
        const auto edge = [](float x, float limit) { return static_cast<int>(std::lround(std::clamp(x, 0.0f, limit))); };
        const int left = edge(at.x - radius, screen.x);
        const int top = edge(at.y - radius, screen.y);
        const SDL_Rect square{left, top, edge(at.x + radius, screen.x) - left, edge(at.y + radius, screen.y) - top};
        // Black blended at alpha a leaves 1 - a of what lies beneath, so an alpha of 0.7 gives a
        // keep of 0.3. The stored colour leaves out the flat colour, because it tints the hole's
        // own picture.
        return Veil{i, 1 - std::clamp(color.a, 0.0f, 1.0f), square, r->drawnColor()};
    }
    return std::nullopt;
}

void SdlRenderSystem::drawVeiled(const Veil& veil, const Camera& camera, const WorldRect& view) {
    SDL_Renderer* renderer = window_.renderer();
    const Vec2 screen = window_.gameSize();
    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    const SDL_Rect& sq = veil.square;
    window_.clear(darkened(camera.backgroundColor, veil.keep));
    // The four bands round the square, darkened.
    const SDL_Rect bands[] = {{0, 0, width, sq.y},
                              {0, sq.y + sq.h, width, height - sq.y - sq.h},
                              {0, sq.y, sq.x, sq.h},
                              {sq.x + sq.w, sq.y, width - sq.x - sq.w, sq.h}};
    // The bands tile the screen without overlap, so a see-through sprite crossing two of them is
    // not blended twice over the same pixel. On 800 by 600 with a square {300, 200, 200, 200},
    // they are 200 high above and below, and 300 wide at each side. A square at the screen's edge
    // leaves an empty band, which is skipped.
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        SDL_RenderSetClipRect(renderer, &band);
        drawRange(0, veil.index, camera, view, veil.keep, &band);
    }
    if (sq.w > 0 && sq.h > 0) {
        SDL_RenderSetClipRect(renderer, &sq);
        const Rect square{static_cast<float>(sq.x), static_cast<float>(sq.y), static_cast<float>(sq.w), static_cast<float>(sq.h)};
        // The clear above filled this square with the darkened background too, so the full colour
        // has to go back in before the sprites.
        painter_.fillRect(square, camera.backgroundColor);
        drawRange(0, veil.index, camera, view, 1, &sq);
        // findVeil() has checked that this entry is a sprite with a hole and a target, so the
        // pointers are used without another test.
        const auto* hole = drawn_[veil.index].sprite->gameObject().getComponent<SpriteHole>();
        if (!hole->sprite.empty()) {
            const Vec2 at = camera.worldToScreenPoint(hole->target->transform().position());
            const float r = hole->drawnRadius() * camera.pixelsPerUnit();
            painter_.drawSprite(hole->sprite, {at.x - r, at.y - r, 2 * r, 2 * r}, 0, veil.color);
        }
    }
    // What lies above the veil is neither darkened nor confined to a region, so the clip must be
    // off first.
    SDL_RenderSetClipRect(renderer, nullptr);
    drawRange(veil.index + 1, drawn_.size(), camera, view, 1);
}

void SdlRenderSystem::drawRange(std::size_t from, std::size_t to, const Camera& camera, const WorldRect& view, float keep,
                                const SDL_Rect* clip) {
    // The ground is the bottom of the order, so it is painted just for a range that starts there.
    // The pass above a veil starts at 1 or later and so does not paint it again over the finished
    // picture.
    if (from == 0 && to > 0) ground_.paint(camera, keep, clip);
    for (std::size_t i = std::max(from, grounded_); i < to; ++i) {
        const Drawn& d = drawn_[i];
        if (clip && !reaches(d.bounds, *clip)) continue;
        if (d.trail) {
            drawTrail(*d.trail, camera, view, keep);
            continue;
        }
        const SpriteRenderer* r = d.sprite;
        const Transform& t = r->transform();
        const Color color = darkened(r->drawnColor(), keep);
        const auto* hole = r->gameObject().getComponent<SpriteHole>();
        // The hole is cut with upright rectangles, so a turned sprite is drawn whole.
        if (hole && hole->enabled() && hole->target && t.rotation() == 0) {
            drawWithHole(*r, *hole, camera, color);
            continue;
        }
        painter_.drawRenderer(*r, screenRect(*r, camera), color);
    }
}

void SdlRenderSystem::drawTrail(const SpriteTrail& trail, const Camera& camera, const WorldRect& view, float keep) {
    const double now = engine_.time().time();
    const Vec2 size = Vec2{std::abs(trail.size.x), std::abs(trail.size.y)} * camera.pixelsPerUnit();
    // Half the diagonal encloses a print at whatever angle it lies: a size of 3 by 4 reaches 2.5
    // from its centre.
    const float reach = trail.size.length() / 2;
    for (const SpriteTrail::Print& p : trail.prints()) {
        const WorldRect box{p.at - Vec2{reach, reach}, p.at + Vec2{reach, reach}};
        if (!box.overlaps(view)) continue;
        const Vec2 centre = camera.worldToScreenPoint(Vec3(p.at));
        // The angle is negated because y runs the other way on the screen, which reverses the
        // sense of a turn. The colour follows from the print's age.
        painter_.drawSprite(trail.sprite, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, -p.rotation,
                            darkened(trail.colorAt(now - p.laid), keep), false, false);
    }
}

// With a sprite {0, 0, 100, 100}, a target at (90, 50) and a radius of 20, the square runs from 70
// to 110 across and is cut to 70 to 100. The bands are then 30 high above and below, 70 wide on
// the left and empty on the right. A square wholly beside the sprite clamps to no width, and the
// bands make up the full sprite.
void SdlRenderSystem::drawWithHole(const SpriteRenderer& renderer, const SpriteHole& hole, const Camera& camera, Color color) {
    const Rect whole = screenRect(renderer, camera);
    const Vec2 at = camera.worldToScreenPoint(hole.target->transform().position());
    const float r = hole.drawnRadius() * camera.pixelsPerUnit();
    const Rect square{at.x - r, at.y - r, 2 * r, 2 * r};
    // The square clipped to the sprite, and the four bands round it.
    const float left = std::clamp(square.x, whole.x, whole.x + whole.w);
    const float right = std::clamp(square.x + square.w, whole.x, whole.x + whole.w);
    const float top = std::clamp(square.y, whole.y, whole.y + whole.h);
    const float bottom = std::clamp(square.y + square.h, whole.y, whole.y + whole.h);
    const std::string& sprite = renderer.sprite;
    painter_.drawSpritePart(sprite, whole, {whole.x, whole.y, whole.w, top - whole.y}, color);
    painter_.drawSpritePart(sprite, whole, {whole.x, bottom, whole.w, whole.y + whole.h - bottom}, color);
    painter_.drawSpritePart(sprite, whole, {whole.x, top, left - whole.x, bottom - top}, color);
    painter_.drawSpritePart(sprite, whole, {right, top, whole.x + whole.w - right, bottom - top}, color);
    // The uncut square is passed as the whole, so at the sprite's edge the hole's picture is
    // cropped, not squeezed.
    if (!hole.sprite.empty()) painter_.drawSpritePart(hole.sprite, square, {left, top, right - left, bottom - top}, color);
}

bool SdlRenderSystem::readPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const {
    return window_.readPixels(rgba, width, height);
}

bool SdlRenderSystem::saveScreenshot(const std::filesystem::path& path) const { return window_.saveScreenshot(path); }

}  // namespace engine
