#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace game {

// A small map of the battlefield in the HUD: a region of the world squeezed
// into the rect, with a dot for every MiniMapIndicator and an arrow for the
// player. Markers beyond the region sit on the map's rim, so the player
// still sees which way an objective lies. Every marker is an objective and
// all of them have the one colour, which a legend under the field names.
class MiniMap : public engine::Graphic {
public:
    // The region is the box round every sprite of the scene at start-up (the
    // ground, trees, objectives), so one HUD template fits every map; without
    // fitting, or in a scene with no sprite, it is worldMin to worldMax.
    bool fitToScene = true;
    engine::Vec2 worldMin{-40, -40};
    engine::Vec2 worldMax{40, 40};
    std::string mapSprite;  // a picture of the whole region; empty: plain snow
    engine::Color fieldColor{0.9f, 0.94f, 0.96f, 0.75f};
    engine::Color frameColor{0.12f, 0.16f, 0.19f, 0.85f};
    float frameWidth = 4;  // canvas units
    engine::Color playerColor{1, 0.84f, 0.1f, 1};
    float playerSize = 24;  // canvas units
    std::string playerSprite = "hud/minimap_player";
    engine::Color markerColor{0.84f, 0.16f, 0.12f, 1};
    std::string legend = "OBJECTIVE";  // what a marker is; empty: no legend
    float legendHeight = 26;           // canvas units, the strip under the field
    engine::Color legendColor{0.93f, 0.96f, 0.97f, 1};

    static void describe(engine::Fields<MiniMap>& f);

    void start() override;

protected:
    void draw(engine::Painter& painter, const engine::Rect& rect, float alpha) const override;

private:
    // Where a world point is drawn on a map whose field is `area` (screen pixels).
    engine::Vec2 toMap(const engine::Rect& area, engine::Vec2 world) const;
    // The field inside the frame and above the legend, for the map drawn in `rect`.
    engine::Rect fieldOf(const engine::Rect& rect) const;
    // A marker's dot, in the marker colour with a dark rim.
    void drawDot(engine::Painter& painter, engine::Vec2 at, float side, float alpha) const;
    void drawLegend(engine::Painter& painter, const engine::Rect& rect, const engine::Rect& field, float alpha) const;

    engine::Handle<engine::GameObject> player;
    engine::Vec2 regionMin;
    engine::Vec2 regionMax;
};

}  // namespace game
