#include "engine/sdl/SdlRenderSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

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

SdlRenderSystem::SdlRenderSystem(Engine& engine, SdlWindow& window)
    : engine_(engine),
      window_(window),
      painter_(window, engine.content().directory(), engine.diskCache()),
      ground_(engine, window, painter_) {
    window_.fitScreen(engine_.screen());
}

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
        if (camera && sizes.world > 0) pixels = std::max(pixels, sizes.world * camera->pixelsPerUnit());
        painter_.sprites().warm(name, (pixels > 0 ? pixels : unknownSize) * density);
    }
}

void SdlRenderSystem::draw() {
    // Before drawing, so the frame and the next frame's input see the window's
    // present shape.
    window_.fitScreen(engine_.screen());
    painter_.beginFrame();
    Camera* camera = Camera::main(engine_);
    window_.clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera) drawWorld(*camera);
    engine_.forEachSystem([this](EngineSystem& s) { s.paintOverlay(*this); });
    window_.present();
}

void SdlRenderSystem::drawWorld(const Camera& camera) {
    drawn_.clear();
    const WorldRect view = camera.viewRect();
    SpriteRenderer::forEachOverlapping(engine_, view, [&](SpriteRenderer& r) {
        if (!r.sprite.empty()) drawn_.push_back({r.sortingOrder, r.creationOrder(), &r, nullptr});
    });
    SpriteTrail::forEachActive(engine_, [&](SpriteTrail& t) {
        if (!t.sprite.empty() && !t.prints().empty() && t.worldBounds().overlaps(view))
            drawn_.push_back({t.sortingOrder, t.creationOrder(), nullptr, &t});
    });
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.creationOrder < b.creationOrder;
    });
    // The leading run of still sprites comes from the ground's chunks.
    auto rest = drawn_.begin();
    while (rest != drawn_.end() && rest->sprite && SdlGroundChunks::canHold(engine_, *rest->sprite)) ++rest;
    ground_.draw(camera,
                 rest == drawn_.end() ? SdlGroundChunks::Order::last() : SdlGroundChunks::Order{rest->sortingOrder, rest->creationOrder});
    for (const Drawn& d : std::span(rest, drawn_.end())) {
        if (d.trail) {
            drawTrail(*d.trail, camera, view);
            continue;
        }
        const SpriteRenderer* r = d.sprite;
        const Transform& t = r->transform();
        const auto* hole = r->gameObject().getComponent<SpriteHole>();
        if (hole && hole->enabled() && hole->target && t.rotation() == 0) {
            drawWithHole(*r, *hole, camera);
            continue;
        }
        painter_.drawRenderer(*r, screenRect(*r, camera));
    }
}

void SdlRenderSystem::drawTrail(const SpriteTrail& trail, const Camera& camera, const WorldRect& view) {
    const double now = engine_.time().time();
    const Vec2 size = Vec2{std::abs(trail.size.x), std::abs(trail.size.y)} * camera.pixelsPerUnit();
    const float reach = trail.size.length() / 2;
    for (const SpriteTrail::Print& p : trail.prints()) {
        const WorldRect box{p.at - Vec2{reach, reach}, p.at + Vec2{reach, reach}};
        if (!box.overlaps(view)) continue;
        const Vec2 centre = camera.worldToScreenPoint(Vec3(p.at));
        painter_.drawSprite(trail.sprite, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, -p.rotation,
                            trail.colorAt(now - p.laid), false, false);
    }
}

void SdlRenderSystem::drawWithHole(const SpriteRenderer& renderer, const SpriteHole& hole, const Camera& camera) {
    const Rect whole = screenRect(renderer, camera);
    const Vec2 at = camera.worldToScreenPoint(hole.target->transform().position());
    const float r = hole.drawnRadius() * camera.pixelsPerUnit();
    const Rect square{at.x - r, at.y - r, 2 * r, 2 * r};
    const Color color = renderer.drawnColor();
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
    if (!hole.sprite.empty()) painter_.drawSpritePart(hole.sprite, square, {left, top, right - left, bottom - top}, color);
}

bool SdlRenderSystem::readPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const {
    return window_.readPixels(rgba, width, height);
}

bool SdlRenderSystem::saveScreenshot(const std::filesystem::path& path) const { return window_.saveScreenshot(path); }

}  // namespace engine
