#pragma once
#include <compare>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Camera;
class Engine;
class SdlPainter;
class SdlWindow;
class SpriteRenderer;

// The still bottom of the draw order (ground, roads, fields, scenery) from
// pictures of world-aligned square chunks: each screen pixel of it costs one
// opaque 1:1 copy a frame instead of every sprite over it. A software GL pays
// for every textured pixel, and hundreds of turned, blended scenery sprites
// over a screenful of ground cost it more than the rest of the frame.
//
// What a chunk holds is decided by the draw order alone: the leading run of
// the sorted sprites that stand still (filed in the SpriteGrid, no SpriteHole),
// up to the first sprite or trail that does not. A chunk is drawn over the
// camera's background at the camera's pixels per unit and the window's pixel
// density, on one whole-pixel grid for the whole world, so neighbours meet
// without seams. Every frame each chunk in view is compared with a signature of
// what it would hold now (every sprite's look and place, the texture its
// sprite is drawn from, the order), since a renderer's fields are assigned
// directly; one that differs is let go. A cell in view without its chunk is
// drawn sprite by sprite that frame, and a few chunks are made a frame, in
// view first, then a margin round it. Chunks are made only at a zoom that
// held since the last frame, let go when unused for keptUnusedFrames, and
// together hold at most screensKept screens of pixels.
class SdlGroundChunks {
public:
    static constexpr int buildsPerFrame = 4;
    static constexpr std::uint64_t keptUnusedFrames = 300;
    static constexpr float screensKept = 4;
    // A chunk's side is the grid cell's (8 units) halved or doubled until it
    // is at most this many drawable pixels, and more than half of it: small
    // enough to make a few a frame, large enough that a screen is few copies.
    static constexpr int largestSide = 256;

    // Where a sprite stands in the draw order.
    struct Order {
        int sortingOrder = 0;
        std::uint64_t creationOrder = 0;
        auto operator<=>(const Order&) const = default;
        static constexpr Order last() { return {std::numeric_limits<int>::max(), std::numeric_limits<std::uint64_t>::max()}; }
    };

    SdlGroundChunks(Engine& engine, SdlWindow& window, SdlPainter& painter);
    ~SdlGroundChunks();
    SdlGroundChunks(const SdlGroundChunks&) = delete;
    SdlGroundChunks& operator=(const SdlGroundChunks&) = delete;

    // Whether the renderer may be drawn from a chunk: it stands still and is drawn plainly.
    static bool canHold(Engine& engine, const SpriteRenderer& renderer);
    // Once a frame, before painting: finds what the chunks in and round the
    // camera's view hold now, every sprite that canHold and comes before `end`
    // in the draw order, and makes a few chunks. Everything before `end` in
    // view must canHold.
    void prepare(const Camera& camera, Order end);
    // Draws those sprites in view as drawing them one by one in that order over
    // the camera's background would, every colour's red, green and blue times
    // `keep`; only the chunks that reach `clip` (game pixels) when given.
    void paint(const Camera& camera, float keep, const SDL_Rect* clip);

    // Off, every sprite is drawn one by one (for comparing pictures) and the chunks are let go.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    std::size_t chunkCount() const { return chunks_.size(); }
    // Drawable pixels the chunks hold together, and at most.
    long long pixelsHeld() const { return pixelsHeld_; }
    long long pixelsCap() const;
    // How many chunks were made since the start.
    std::uint64_t madeCount() const { return made_; }
    // Whether the renderer was drawn from a chunk in the last frame.
    bool drewFromChunk(const SpriteRenderer& renderer) const;

private:
    // The whole-pixel grid the chunks are drawn on; any change lets every chunk go.
    struct Layout {
        float pixelsPerUnit = 0;  // game pixels
        float density = 0;        // drawable pixels per game pixel
        Vec2 game;                // the game screen
        Color background;
        float side = 0;  // world units
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    struct Chunk {
        SDL_Texture* texture = nullptr;
        int pixels = 0;
        std::uint64_t signature = 0;
        std::uint64_t lastUsed = 0;
        std::uint64_t lastDrawn = 0;
        std::vector<ObjectId> holds;
    };
    // A cell of this frame's range: what it would hold now.
    struct Cell {
        std::vector<const SpriteRenderer*> sprites;
        std::uint64_t signature = 0;
        bool inView = false;
        bool ready = false;
    };
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // chunk columns and rows, both ends included
        bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };

    Layout layoutFor(const Camera& camera) const;
    bool usable(const Layout& layout) const;
    // Its edges in drawable pixels of the world's grid (x right, y down), the far ones excluded.
    SDL_Rect pixelsOf(int x, int y) const;
    Range rangeOf(const WorldRect& area) const;
    // The sprites this frame's cells would hold, in order, and the cells' signatures.
    void gather(Order end, const Range& range);
    std::uint64_t lookOf(const SpriteRenderer& r);
    WorldRect reachOf(const SpriteRenderer& r) const;
    bool make(int x, int y, Cell& cell);
    // Lets go of the longest unused chunks until `pixels` more fit under the cap; false when they cannot.
    bool makeRoom(int pixels);
    void drop(std::unordered_map<std::int64_t, Chunk>::iterator it);
    void dropAll();
    Cell& cellAt(int x, int y) { return cells_[static_cast<std::size_t>((y - range_.y0) * (range_.x1 - range_.x0 + 1) + (x - range_.x0))]; }
    static std::int64_t key(int x, int y) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y); }

    Engine& engine_;
    SdlWindow& window_;
    SdlPainter& painter_;
    bool enabled_ = true;
    Layout layout_;
    bool steady_ = false;  // the layout held since the last frame
    std::uint64_t targetsLost_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t made_ = 0;
    long long pixelsHeld_ = 0;
    std::unordered_map<std::int64_t, Chunk> chunks_;
    // This frame's cells, reused.
    Range range_;
    Range inView_;
    std::vector<Cell> cells_;
    std::vector<std::pair<Order, const SpriteRenderer*>> sprites_;
};

}  // namespace engine
