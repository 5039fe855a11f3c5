#include "engine/sdl/SdlRenderSystem.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

SdlRenderSystem::SdlRenderSystem(Engine& engine, SdlWindow& window)
    : engine_(engine), window_(window), painter_(window, engine.content().directory()) {
    window_.fitScreen(engine_.screen());
}

Rect SdlRenderSystem::screenRect(const SpriteRenderer& renderer, const Camera& camera) {
    const Vec2 centre = camera.worldToScreenPoint(renderer.transform().position());
    const Vec2 size = renderer.worldSize() * camera.pixelsPerUnit();
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void SdlRenderSystem::draw() {
    // Before drawing, so the frame and the next frame's input see the window's
    // present shape.
    window_.fitScreen(engine_.screen());
    Camera* camera = Camera::main(engine_);
    window_.clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    if (camera) drawWorld(*camera);
    engine_.forEachSystem([this](EngineSystem& s) { s.paintOverlay(*this); });
    window_.present();
}

void SdlRenderSystem::drawWorld(const Camera& camera) {
    drawn_.clear();
    const WorldRect view = camera.viewRect();
    SpriteRenderer::forEachActive(engine_, [&](SpriteRenderer& r) {
        if (!r.sprite.empty() && r.worldBounds().overlaps(view)) drawn_.push_back(&r);
    });
    std::sort(drawn_.begin(), drawn_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    for (const SpriteRenderer* r : drawn_) {
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        // The world turns counter-clockwise with y up; the screen turns clockwise
        // with y down.
        painter_.drawSprite(r->sprite, screenRect(*r, camera), -t.rotation(), r->drawnColor(), r->flipX != (scale.x < 0), scale.y < 0);
    }
}

bool SdlRenderSystem::readPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const {
    return window_.readPixels(rgba, width, height);
}

bool SdlRenderSystem::saveScreenshot(const std::filesystem::path& path) const { return window_.saveScreenshot(path); }

}  // namespace engine
