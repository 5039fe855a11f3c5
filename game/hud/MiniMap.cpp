#include "game/hud/MiniMap.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/hud/MiniMapIndicator.h"

using engine::Rect;
using engine::Vec2;

namespace {

Rect centredSquare(Vec2 centre, float side) { return {centre.x - side / 2, centre.y - side / 2, side, side}; }

// 0 at `low`, 1 at `high`, held in between; a region of no size maps to its middle.
float fractionIn(float value, float low, float high) {
    if (!(high > low)) return 0.5f;
    return std::clamp((value - low) / (high - low), 0.0f, 1.0f);
}

}  // namespace

void MiniMap::describe(engine::Fields<MiniMap>& f) {
    describeGraphic(f);
    f("fitToScene", &MiniMap::fitToScene);
    f("worldMin", &MiniMap::worldMin);
    f("worldMax", &MiniMap::worldMax);
    f("mapSprite", &MiniMap::mapSprite);
    f("fieldColor", &MiniMap::fieldColor);
    f("frameColor", &MiniMap::frameColor);
    f("frameWidth", &MiniMap::frameWidth);
    f("playerColor", &MiniMap::playerColor);
    f("playerSize", &MiniMap::playerSize);
    f("playerSprite", &MiniMap::playerSprite);
}

void MiniMap::start() {
    player = engine().find("Player");
    regionMin = worldMin;
    regionMax = worldMax;
    if (!fitToScene) return;
    bool first = true;
    engine::SpriteRenderer::forEachActive(engine(), [&](engine::SpriteRenderer& sprite) {
        const engine::WorldRect box = sprite.worldBounds();
        regionMin = first ? box.min : Vec2{std::min(regionMin.x, box.min.x), std::min(regionMin.y, box.min.y)};
        regionMax = first ? box.max : Vec2{std::max(regionMax.x, box.max.x), std::max(regionMax.y, box.max.y)};
        first = false;
    });
}

Vec2 MiniMap::toMap(const Rect& area, Vec2 world) const {
    // World y grows upwards, the screen's downwards.
    return {area.x + area.w * fractionIn(world.x, regionMin.x, regionMax.x),
            area.y + area.h * (1 - fractionIn(world.y, regionMin.y, regionMax.y))};
}

Rect MiniMap::fieldOf(const Rect& rect) const {
    const float inset = std::max(0.0f, frameWidth) * engine::Canvas::scaleOf(gameObject());
    return {rect.x + inset, rect.y + inset, std::max(0.0f, rect.w - 2 * inset), std::max(0.0f, rect.h - 2 * inset)};
}

void MiniMap::draw(engine::Painter& painter, const Rect& rect, float alpha) const {
    const float scale = engine::Canvas::scaleOf(gameObject());
    const Rect field = fieldOf(rect);
    painter.fillRect(rect, shade(frameColor, alpha));
    if (mapSprite.empty()) {
        painter.fillRect(field, shade(fieldColor, alpha));
    } else {
        painter.drawSprite(mapSprite, field, 0, shade(fieldColor, alpha));
    }
    for (const auto& marker : MiniMapIndicator::shown()) {
        if (!marker) continue;
        const Vec2 at = toMap(field, marker->transform().position().xy());
        const float side = marker->size * scale;
        if (marker->sprite.empty()) {
            painter.fillRing(at, side / 2, 0, shade(frameColor, alpha));
            painter.fillRing(at, side / 2 - 2 * scale, 0, shade(marker->color, alpha));
        } else {
            painter.drawSprite(marker->sprite, centredSquare(at, side), 0, shade(marker->color, alpha));
        }
    }
    if (player && player->activeInHierarchy()) {
        // The world turns counter-clockwise, the painter clockwise.
        painter.drawSprite(playerSprite, centredSquare(toMap(field, player->transform().position().xy()), playerSize * scale),
                           -player->transform().rotation(), shade(playerColor, alpha));
    }
}
