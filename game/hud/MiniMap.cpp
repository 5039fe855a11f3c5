/*
 * Paints a top-down map with markers, a legend and the player's arrow. start() settles the world
 * region once, and toMap() converts world positions to screen pixels against it on every draw.
 * draw() paints from back to front: the frame over the whole rect, the field inside it, the
 * markers, the legend and last the player, so the arrow is never covered by a marker. Sizes given
 * in canvas units are multiplied by the canvas scale first.
 */
#include "game/hud/MiniMap.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/hud/MiniMapIndicator.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

Rect centredSquare(Vec2 centre, float side) { return {centre.x - side / 2, centre.y - side / 2, side, side}; }

// 0 at `low`, 1 at `high`, held in between; a region of no size maps to its middle.
float fractionIn(float value, float low, float high) {
    // Guards the division below. The negated form also catches a NaN bound, which a test for high
    // <= low would let through.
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
    f("markerColor", &MiniMap::markerColor);
    f("legend", &MiniMap::legend);
    f("legendHeight", &MiniMap::legendHeight);
    f("legendColor", &MiniMap::legendColor);
}

void MiniMap::start() {
    player = engine().find("Player");
    regionMin = worldMin;
    regionMax = worldMax;
    // The region is not measured again, so anything that later moves outside it is held at the
    // map's edge.
    if (!fitToScene) return;
    bool first = true;
    engine::SpriteRenderer::forEachActive(engine(), [&](engine::SpriteRenderer& sprite) {
        const engine::WorldRect box = sprite.worldBounds();
        // The first sprite replaces the configured region instead of widening it; otherwise
        // sprites spanning 0 to 20 would still be mapped on -40 to 40.
        regionMin = first ? box.min : Vec2{std::min(regionMin.x, box.min.x), std::min(regionMin.y, box.min.y)};
        regionMax = first ? box.max : Vec2{std::max(regionMax.x, box.max.x), std::max(regionMax.y, box.max.y)};
        first = false;
    });
}

// With a region of -40 to 40 both ways and a field of 160 by 160 pixels at the origin, world (20,
// 20) has the fraction 0.75 on each axis and lands at (120, 40).
Vec2 MiniMap::toMap(const Rect& area, Vec2 world) const {
    // World y grows upwards, the screen's downwards.
    return {area.x + area.w * fractionIn(world.x, regionMin.x, regionMax.x),
            area.y + area.h * (1 - fractionIn(world.y, regionMin.y, regionMax.y))};
}

Rect MiniMap::fieldOf(const Rect& rect) const {
    const float scale = engine::Canvas::scaleOf(gameObject());
    const float inset = std::max(0.0f, frameWidth) * scale;
    const float strip = legend.empty() ? 0 : std::max(0.0f, legendHeight) * scale;
    // At scale 1 a rect of 200 by 200 at the origin, with a frame of 4 and a legend of 26, leaves
    // a field of 192 by 166 at (4, 4). The size stops at 0 when the rect is too small for its
    // borders.
    return {rect.x + inset, rect.y + inset, std::max(0.0f, rect.w - 2 * inset), std::max(0.0f, rect.h - 2 * inset - strip)};
}

void MiniMap::drawDot(engine::Painter& painter, Vec2 at, float side, float alpha) const {
    const float scale = engine::Canvas::scaleOf(gameObject());
    // The larger disc goes first and the smaller one over it, which leaves a rim 2 canvas units
    // wide: at scale 1 a side of 16 gives radii of 8 and 6.
    painter.fillRing(at, side / 2, 0, shade(frameColor, alpha));
    painter.fillRing(at, side / 2 - 2 * scale, 0, shade(markerColor, alpha));
}

// In the frame's colour under the field: a marker's dot and what it stands for.
void MiniMap::drawLegend(engine::Painter& painter, const Rect& rect, const Rect& field, float alpha) const {
    if (legend.empty()) return;
    const float scale = engine::Canvas::scaleOf(gameObject());
    // Reaches from the field's bottom to the rect's bottom, so it takes in the lower frame edge:
    // 26 for the legend and 4 for the frame make 30.
    const Rect strip{field.x, field.y + field.h, field.w, rect.y + rect.h - (field.y + field.h)};
    const float side = std::min(16 * scale, strip.h * 0.7f);
    const float gap = 6 * scale;
    drawDot(painter, {strip.x + gap + side / 2, strip.y + strip.h / 2}, side, alpha);
    // Leaves one gap on each side of the dot; the width below stops at 0 if the strip is too
    // narrow for any text.
    const float textX = strip.x + 2 * gap + side;
    painter.drawText(legend, {textX, strip.y, std::max(0.0f, strip.x + strip.w - textX), strip.h}, strip.h * 0.62f,
                     shade(legendColor, alpha), engine::TextAlign::Left);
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
        // The list holds handles, and one whose marker no longer exists is skipped.
        if (!marker) continue;
        const Vec2 at = toMap(field, marker->transform().position().xy());
        const float side = marker->size * scale;
        if (marker->sprite.empty()) {
            drawDot(painter, at, side, alpha);
        } else {
            painter.drawSprite(marker->sprite, centredSquare(at, side), 0, shade(markerColor, alpha));
        }
    }
    drawLegend(painter, rect, field, alpha);
    if (player && player->activeInHierarchy()) {
        // The world turns counter-clockwise, the painter clockwise.
        painter.drawSprite(playerSprite, centredSquare(toMap(field, player->transform().position().xy()), playerSize * scale),
                           -player->transform().rotation(), shade(playerColor, alpha));
    }
}

}  // namespace game
