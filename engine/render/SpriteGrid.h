#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRoster.h"
#include "engine/core/Object.h"
#include "engine/render/WorldRect.h"
#include "engine/runtime/Engine.h"

namespace engine {

class SpriteRenderer;

// The active sprites of an engine by where they are: those that stand still
// are filed by the cells of a uniform grid, so that a view looks only at its
// own cells; the rest stay on a plain list that every look-up walks. A sprite
// counts as still once neither it nor any parent has a Rigidbody2D and its
// world pose has not changed for `settleFrames` frames; it pins the transforms
// its place hangs from, and a change of any of them puts it back on the list.
// A still sprite too wide for the cells (a ground over the map) is kept on a
// list of its own that every look-up walks, so it still counts as still.
class SpriteGrid : public Engine::Index {
public:
    static constexpr float cellSize = 8;  // world units
    static constexpr std::uint64_t settleFrames = 30;
    // A still sprite over more cells than this goes on the wide list: a ground
    // that covers the map would fill the grid.
    static constexpr int widestCells = 16;

    explicit SpriteGrid(Engine& engine);
    ~SpriteGrid() override;
    SpriteGrid(const SpriteGrid&) = delete;
    SpriteGrid& operator=(const SpriteGrid&) = delete;

    static SpriteGrid& of(Engine& engine) { return engine.index<SpriteGrid>(); }

    void join(SpriteRenderer& renderer);
    void leave(SpriteRenderer& renderer);
    // Every active, enabled renderer not being destroyed whose bounds overlap
    // `view`, each once, in no particular order.
    void forEachOverlapping(const WorldRect& view, const std::function<void(SpriteRenderer&)>& fn);
    // Filed by its cells.
    bool isFiled(const SpriteRenderer& renderer) const;
    // Filed by its cells or on the wide list: it stands still, off any body, and moving it puts it back on the list.
    bool isStill(const SpriteRenderer& renderer) const;

private:
    struct Cell {
        int x, y;
    };
    void takeMoves();
    void settle();
    void file(SpriteRenderer& renderer, const WorldRect& bounds);
    void unfile(SpriteRenderer& renderer);
    static std::int64_t key(int x, int y) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y); }
    static Cell cellOf(Vec2 p);

    Engine& engine_;
    ComponentRoster moving_;
    std::unordered_map<std::int64_t, std::vector<SpriteRenderer*>> cells_;
    std::vector<SpriteRenderer*> wide_;
    std::uint64_t lookup_ = 0;
    std::uint64_t settledAtFrame_ = ~std::uint64_t{0};
};

}  // namespace engine
