#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRoster.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"
#include "engine/core/RangeGuard.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Engine;
class SpriteGrid;

// Draws a sprite from content/sprites/<sprite>.svg centred on its object,
// turned with the object and stretched over `size` times the object's scale.
// Higher sortingOrder draws on top; equal orders draw in creation order.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    Vec2 size{1, 1};  // world units
    int sortingOrder = 0;
    bool flipX = false;

    // Sides of the drawn rectangle SDL is handed: far beyond any screen, short of overflowing its sums.
    static constexpr NumberRange sizeRange{-1e4f, 1e4f};

    SpriteRenderer();

    // A second tint at run time (a hit flash, a team colour) that leaves the
    // scene's colour alone; what is drawn is color x materialColor.
    Color materialColor() const { return materialColor_; }
    void setMaterialColor(Color c) { materialColor_ = c; }
    Color drawnColor() const;
    float opacity() const { return color.a; }
    void setOpacity(float a) { color.a = a; }

    // size x the object's world scale, both sides positive.
    Vec2 worldSize() const;
    // The box around the turned sprite.
    WorldRect worldBounds() const;
    // Whether the sprite was in the main camera's view at the last visibility pass.
    bool isVisible() const { return visible_; }
    std::uint64_t creationOrder() const { return creationOrder_; }
    // The next place in the order that equal sortingOrders draw in, shared with whatever else draws sprites.
    static std::uint64_t takeCreationOrder();

    // Every active, enabled renderer not being destroyed, of both scenes, in
    // no particular order.
    static void forEachActive(Engine& engine, const std::function<void(SpriteRenderer&)>& fn);

    // Every active renderer whose bounds overlap `view`, through the still sprites' grid.
    static void forEachOverlapping(Engine& engine, const WorldRect& view, const std::function<void(SpriteRenderer&)>& fn);

    ~SpriteRenderer() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(Fields<SpriteRenderer>& f);

private:
    friend class VisibilitySystem;
    friend class SpriteGrid;

    mutable RangeGuard guard_;  // its reports are bookkeeping, not state
    Color materialColor_;
    std::uint64_t creationOrder_;
    bool visible_ = false;
    std::uint64_t seenInPass_ = 0;
    RosterPlace listed_;
    // Its state in the still sprites' grid.
    RosterPlace movingPlace_;
    SpriteGrid* filedIn_ = nullptr;
    bool filedWide_ = false;  // on the grid's wide list, not in its cells
    WorldRect filedBounds_;
    std::vector<ObjectId> pinnedChain_;
    std::uint64_t stillRevision_ = 0;
    std::uint64_t stillSinceFrame_ = 0;
    std::uint64_t lookupStamp_ = 0;
    // The last bounds and what they were computed from.
    mutable WorldRect bounds_;
    mutable std::uint64_t boundsAtRevision_ = 0;
    mutable Vec2 boundsForSize_;
};

}  // namespace engine
