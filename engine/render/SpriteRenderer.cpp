/*
 * Works out the colour, size and box a sprite is drawn with, and keeps the renderer findable while
 * it is enabled. onEnable enters it in the engine's roster, which forEachActive walks, and in the
 * sprite grid, which forEachOverlapping asks; onDisable takes it out of both. The box is worked
 * out on demand and kept until the transform's revision or the size changes.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteGrid.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
std::uint64_t createdRenderers = 0;
const std::size_t rosterKind = ComponentRoster::newKind();
}  // namespace

SpriteRenderer::SpriteRenderer() : creationOrder_(takeCreationOrder()) {}

// Counts up first, so the first number handed out is 1.
std::uint64_t SpriteRenderer::takeCreationOrder() { return ++createdRenderers; }

Color SpriteRenderer::drawnColor() const { return color * materialColor_; }

Vec2 SpriteRenderer::worldSize() const {
    const Vec3 s = transform().lossyScale();
    const Vec2 checked = guard_(size, sizeRange, gameObject(), "SpriteRenderer.size");
    return {std::abs(checked.x * s.x), std::abs(checked.y * s.y)};
}

WorldRect SpriteRenderer::worldBounds() const {
    const std::uint64_t revision = transform().worldRevision();
    // Both must match, because size is a public field whose changes leave the transform's revision
    // alone.
    if (revision == boundsAtRevision_ && size == boundsForSize_) return bounds_;
    boundsAtRevision_ = revision;
    boundsForSize_ = size;
    const Vec2 centre = transform().position().xy();
    const Vec2 half = worldSize() * 0.5f;
    // The x axis is the rotation's cosine and sine, kept by the transform.
    const Vec2 axis = transform().right();
    const float c = std::abs(axis.x);
    const float s = std::abs(axis.y);
    // Half sides of 2 and 1 turned by 90 degrees (c = 0, s = 1) give an extent of 1 by 2.
    const Vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
    bounds_ = {centre - extent, centre + extent};
    return bounds_;
}

void SpriteRenderer::forEachActive(Engine& engine, const std::function<void(SpriteRenderer&)>& fn) {
    const ComponentRoster& roster = engine.roster(rosterKind);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        auto& r = static_cast<SpriteRenderer&>(roster.at(i));
        if (!r.isDestroying()) fn(r);
    }
}

void SpriteRenderer::forEachOverlapping(Engine& engine, const WorldRect& view, const std::function<void(SpriteRenderer&)>& fn) {
    SpriteGrid::of(engine).forEachOverlapping(view, fn);
}

SpriteRenderer::~SpriteRenderer() {
    // filedIn_ is null unless a grid holds this renderer; leaving keeps the grid from referring to
    // a destroyed one.
    if (filedIn_) filedIn_->leave(*this);
}

void SpriteRenderer::onEnable() {
    listed_.join(engine().roster(rosterKind), *this);
    SpriteGrid::of(engine()).join(*this);
}

void SpriteRenderer::onDisable() {
    listed_.leave();
    if (filedIn_) filedIn_->leave(*this);
    movingPlace_.leave();
}

void SpriteRenderer::describe(Fields<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("color", &SpriteRenderer::color);
    f("size", &SpriteRenderer::size, sizeRange);
    f("sortingOrder", &SpriteRenderer::sortingOrder);
    f("flipX", &SpriteRenderer::flipX);
}

}  // namespace engine
