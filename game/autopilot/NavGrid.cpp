/*
 * Turns the static colliders of the scene into a grid of open and blocked cells, then finds
 * walking routes over it. A survey builds the whole grid once, and nothing here changes it
 * afterwards, so a fixed solid added or removed later needs a new survey. Lines of fire are handed
 * in with each query instead and may differ from call to call. A route query moves both ends to
 * open cells, runs an A* search in which cells under fire cost more, follows the predecessors back
 * from the goal, and thins the cells to the turning points of straight walks.
 */
#include "game/autopilot/NavGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"

namespace game {

using engine::Vec2;

namespace {

// Larger areas are surveyed only this far out: a map is never this big.
constexpr float largestHalfExtent = 200;
// Counted in cells to each side: a goal with no open cell within 6 of it gets no path.
constexpr int searchRings = 6;

// Null stands for a probe that hit nothing. A collider with no rigid body counts as fixed, as
// scenery need not carry one.
bool fixedSolid(const engine::Collider2D* collider) {
    if (!collider || collider->isTrigger) return false;
    const auto* body = collider->gameObject().getComponent<engine::Rigidbody2D>();
    return !body || body->bodyType == engine::BodyType::Static;
}

}  // namespace

NavGrid NavGrid::survey(engine::Engine& engine, float clearance) {
    // The inverted start values let the first object set both corners. If there is none, low stays
    // above high and the empty grid returned has no open cell, so every path over it is empty.
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{-low.x, -low.y};
    engine.scene().forEachObject([&](engine::GameObject& o) {
        const Vec2 p = o.transform().position().xy();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        return true;
    });
    NavGrid grid;
    if (low.x > high.x) return grid;
    // The clamp comes before the margin of 2, so a stray object at x = 900 stretches the area to
    // 202 and no further.
    low = {std::max(low.x, -largestHalfExtent) - 2, std::max(low.y, -largestHalfExtent) - 2};
    high = {std::min(high.x, largestHalfExtent) + 2, std::min(high.y, largestHalfExtent) + 2};
    grid.origin_ = low;
    grid.width_ = static_cast<int>(std::ceil((high.x - low.x) / cellSize));
    grid.height_ = static_cast<int>(std::ceil((high.y - low.y) / cellSize));
    // Zero means open: without a physics system the grid is returned with nothing blocked.
    grid.blocked_.assign(static_cast<std::size_t>(grid.width_ * grid.height_), 0);

    auto* physics = engine.findSystem<engine::Physics2D>();
    if (!physics) return grid;
    const unsigned solid = physics->maskFromNames({"Default"});
    const float r = clearance;
    // The centre and eight points around it; 0.7 on both axes puts the diagonal ones about 0.99 r
    // out, nearly on the same circle as the others.
    const std::array<Vec2, 9> probes{Vec2{0, 0},
                                     {r, 0},
                                     {-r, 0},
                                     {0, r},
                                     {0, -r},
                                     {r * 0.7f, r * 0.7f},
                                     {-r * 0.7f, r * 0.7f},
                                     {r * 0.7f, -r * 0.7f},
                                     {-r * 0.7f, -r * 0.7f}};
    for (int y = 0; y < grid.height_; ++y) {
        for (int x = 0; x < grid.width_; ++x) {
            const Vec2 c = grid.centre({x, y});
            const bool blocked = std::any_of(probes.begin(), probes.end(), [&](Vec2 d) {
                return fixedSolid(physics->overlapPoint({c.x + d.x, c.y + d.y}, solid));
            });
            grid.blocked_[static_cast<std::size_t>(grid.index({x, y}))] = blocked ? 1 : 0;
        }
    }
    return grid;
}

// Floor, not a plain cast: a point half a cell left of the origin must give -1, which inside()
// rejects, where truncation would give cell 0.
NavGrid::Cell NavGrid::cellOf(Vec2 p) const {
    return {static_cast<int>(std::floor((p.x - origin_.x) / cellSize)), static_cast<int>(std::floor((p.y - origin_.y) / cellSize))};
}

Vec2 NavGrid::centre(Cell c) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cellSize, origin_.y + (static_cast<float>(c.y) + 0.5f) * cellSize};
}

bool NavGrid::walkable(Vec2 point) const { return open(cellOf(point)); }

// The first ring holding an open cell ends the search; within it the smallest straight distance
// wins, so (2, 0) with 4 beats (2, 2) with 8. When it returns false, `found` is left as it was.
bool NavGrid::nearestOpen(Cell c, Cell& found) const {
    if (open(c)) {
        found = c;
        return true;
    }
    for (int ring = 1; ring <= searchRings; ++ring) {
        float best = std::numeric_limits<float>::max();
        bool any = false;
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const Cell n{c.x + dx, c.y + dy};
                const float d = static_cast<float>(dx * dx + dy * dy);
                if (open(n) && d < best) {
                    best = d;
                    found = n;
                    any = true;
                }
            }
        }
        if (any) return true;
    }
    return false;
}

// Measures the distance to the nearest point of the segment, so a lane has rounded ends and one of
// zero length is a circle. For a lane from (0, 0) to (10, 0), the point (12, 0) is clamped to s =
// 1 and lies 2 away, outside a half width of 1.
bool NavGrid::inLane(Vec2 point, const Lane& lane) {
    const Vec2 along = lane.to - lane.from;
    const float length2 = along.lengthSquared();
    const Vec2 rel = point - lane.from;
    const float s = length2 > 0 ? std::clamp((rel.x * along.x + rel.y * along.y) / length2, 0.0f, 1.0f) : 0;
    return (rel - along * s).length() <= lane.halfWidth;
}

int NavGrid::lanesAt(Vec2 point, const std::vector<Lane>& lanes) {
    return static_cast<int>(std::count_if(lanes.begin(), lanes.end(), [&](const Lane& lane) { return inLane(point, lane); }));
}

// The result is also empty when both ends fall to the same cell, so an empty path alone does not
// prove that the way is barred.
std::vector<Vec2> NavGrid::path(Vec2 from, Vec2 to, const std::vector<Lane>& lanes) const {
    Cell start;
    Cell goal;
    if (!nearestOpen(cellOf(from), start) || !nearestOpen(cellOf(to), goal)) return {};
    const std::size_t cells = blocked_.size();
    std::vector<float> cost(cells, std::numeric_limits<float>::max());
    std::vector<int> cameFrom(cells, -1);
    using Entry = std::pair<float, int>;  // estimated total, cell index
    // std::greater puts the lowest estimated total on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    auto estimate = [&](Cell c) { return std::hypot(static_cast<float>(c.x - goal.x), static_cast<float>(c.y - goal.y)); };
    // A cell is reached from up to eight neighbours; its lanes are counted once.
    std::vector<int> lanesOfCell(cells, -1);
    auto lanesIn = [&](Cell c) {
        int& known = lanesOfCell[static_cast<std::size_t>(index(c))];
        if (known < 0) known = lanesAt(centre(c), lanes);
        return known;
    };
    cost[static_cast<std::size_t>(index(start))] = 0;
    frontier.push({estimate(start), index(start)});
    constexpr std::array<std::array<int, 2>, 8> steps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    bool reached = false;
    while (!frontier.empty()) {
        const int at = frontier.top().second;
        frontier.pop();
        const Cell c{at % width_, at / width_};
        if (c.x == goal.x && c.y == goal.y) {
            reached = true;
            break;
        }
        // A cell may be queued again when a cheaper way to it turns up. The older entry reads the
        // improved cost here and so finds nothing to better.
        const float here = cost[static_cast<std::size_t>(at)];
        // For a diagonal step, one blocked cell beside it is enough to refuse it.
        for (const auto& s : steps) {
            const Cell n{c.x + s[0], c.y + s[1]};
            if (!open(n)) continue;
            // No cutting a corner between two blocked cells.
            if (s[0] != 0 && s[1] != 0 && (!open({c.x + s[0], c.y}) || !open({c.x, c.y + s[1]}))) continue;
            const float step = (s[0] != 0 && s[1] != 0) ? 1.4142f : 1.0f;
            // The cell entered is the one charged: a straight step into one lane costs 13, a
            // diagonal into two overlapping lanes 1.4142 * 25, about 35.4.
            const float next = here + step * (1 + lanePenalty * static_cast<float>(lanesIn(n)));
            auto& known = cost[static_cast<std::size_t>(index(n))];
            if (next >= known) continue;
            known = next;
            cameFrom[static_cast<std::size_t>(index(n))] = at;
            frontier.push({next + estimate(n), index(n)});
        }
    }
    if (!reached) return {};
    std::vector<Cell> route;
    for (int at = index(goal); at != index(start); at = cameFrom[static_cast<std::size_t>(at)]) route.push_back({at % width_, at / width_});
    std::reverse(route.begin(), route.end());
    return smooth(route, from, lanes);
}

// Samples lie less than a quarter cell apart: a length of 3 gives 13 intervals. The added 1 also
// prevents a division by zero when both points coincide. Taking the deeper end as the limit allows
// walking out of a lane, but not crossing one between two points outside it.
bool NavGrid::clearLine(Vec2 a, Vec2 b, const std::vector<Lane>& lanes) const {
    const int deepest = std::max(lanesAt(a, lanes), lanesAt(b, lanes));
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::hypot(d.x, d.y);
    const int samples = static_cast<int>(length / (cellSize * 0.25f)) + 1;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const Vec2 p{a.x + d.x * t, a.y + d.y * t};
        if (!walkable(p) || lanesAt(p, lanes) > deepest) return false;
    }
    return true;
}

// Keeps a cell when the straight walk from the last kept point to the cell after it is not clear;
// the last cell is kept regardless. Five cells in an open row shrink to the fifth. If `from`
// itself is blocked, no line from it is clear, so the first cell stays as the way out.
std::vector<Vec2> NavGrid::smooth(const std::vector<Cell>& cells, Vec2 from, const std::vector<Lane>& lanes) const {
    std::vector<Vec2> points;
    Vec2 anchor = from;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool last = i + 1 == cells.size();
        if (last || !clearLine(anchor, centre(cells[i + 1]), lanes)) {
            points.push_back(centre(cells[i]));
            anchor = centre(cells[i]);
        }
    }
    return points;
}

}  // namespace game
