#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace game {

// Where a soldier can walk on the map: square cells, each blocked when a
// fixed solid shape (a tree, a stone, a wall, a house) covers any part of a
// soldier standing there. Moving things (vehicles, soldiers) are left out;
// the autopilot steps around them as it meets them.
class NavGrid {
public:
    // A strip the enemy fires along (a machine gun's or a cannon's line of
    // fire): paths keep out of it where a way round is not much longer.
    struct Lane {
        engine::Vec2 from;
        engine::Vec2 to;
        float halfWidth = 1;
    };

    // Surveys the active scene's physics over the area that its objects span.
    static NavGrid survey(engine::Engine& engine, float clearance);

    bool walkable(engine::Vec2 point) const;
    // Cell centres from near `from` to near `to`, without the start; empty
    // when no way leads there. The goal may itself be blocked (a house, a
    // tank): the path then ends on the nearest open cell beside it. A cell
    // inside one of `lanes` costs as much as a detour of `lanePenalty` cells.
    std::vector<engine::Vec2> path(engine::Vec2 from, engine::Vec2 to, const std::vector<Lane>& lanes = {}) const;

    static bool inLane(engine::Vec2 point, const Lane& lane);
    static int lanesAt(engine::Vec2 point, const std::vector<Lane>& lanes);

    static constexpr float cellSize = 1.0f;
    static constexpr float lanePenalty = 12;

private:
    struct Cell {
        int x = 0;
        int y = 0;
    };
    Cell cellOf(engine::Vec2 p) const;
    engine::Vec2 centre(Cell c) const;
    bool inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
    int index(Cell c) const { return c.y * width_ + c.x; }
    bool open(Cell c) const { return inside(c) && !blocked_[static_cast<std::size_t>(index(c))]; }
    // The open cell nearest to `c`, searching outwards a few rings.
    bool nearestOpen(Cell c, Cell& found) const;
    // Drops the cells that a straight walk can skip.
    std::vector<engine::Vec2> smooth(const std::vector<Cell>& cells, engine::Vec2 from, const std::vector<Lane>& lanes) const;
    // Walkable all the way, and never deeper in lanes than at its ends.
    bool clearLine(engine::Vec2 a, engine::Vec2 b, const std::vector<Lane>& lanes) const;

    engine::Vec2 origin_;  // corner of cell (0, 0)
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> blocked_;
};

}  // namespace game
