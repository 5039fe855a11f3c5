#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
std::uint64_t createdRenderers = 0;
}  // namespace

SpriteRenderer::SpriteRenderer() : creationOrder_(++createdRenderers) {}

Color SpriteRenderer::drawnColor() const { return color * materialColor_; }

Vec2 SpriteRenderer::worldSize() const {
    const Vec3 s = transform().lossyScale();
    const Vec2 checked = guard_(size, sizeRange, gameObject(), "SpriteRenderer.size");
    return {std::abs(checked.x * s.x), std::abs(checked.y * s.y)};
}

WorldRect SpriteRenderer::worldBounds() const {
    const Vec2 centre = transform().position().xy();
    const Vec2 half = worldSize() * 0.5f;
    const float r = transform().rotation() / degreesPerRadian;
    const float c = std::abs(std::cos(r));
    const float s = std::abs(std::sin(r));
    const Vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
    return {centre - extent, centre + extent};
}

void SpriteRenderer::forEachActive(Engine& engine, const std::function<void(SpriteRenderer&)>& fn) {
    auto visit = [&](Scene& scene) {
        scene.forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return true;
            for (const auto& c : o.components()) {
                auto* r = dynamic_cast<SpriteRenderer*>(c.get());
                if (r && r->enabled() && !r->isDestroying()) fn(*r);
            }
            return true;
        });
    };
    visit(engine.scene());
    visit(engine.persistentScene());
}

void SpriteRenderer::describe(Fields<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("color", &SpriteRenderer::color);
    f("size", &SpriteRenderer::size, sizeRange);
    f("sortingOrder", &SpriteRenderer::sortingOrder);
    f("flipX", &SpriteRenderer::flipX);
}

}  // namespace engine
