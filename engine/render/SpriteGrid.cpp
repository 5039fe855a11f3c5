/*
 * Finds the sprites that overlap a view by keeping each renderer in one of two states: on the
 * moving_ list, or filed in cells_ or wide_ with filedIn_ pointing at its grid. Renderers start in
 * moving_ through join, settle files those that have stopped, and takeMoves sends them back when a
 * pinned transform changes. Each look-up runs those two steps before it tests bounds. What file
 * records on the renderer is what unfile needs to undo it, so the two must change together.
 */
#include "engine/render/SpriteGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

bool onABody(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->getComponent<Rigidbody2D>()) return true;
    }
    return false;
}

}  // namespace

SpriteGrid::SpriteGrid(Engine& engine) : engine_(engine) {}

SpriteGrid::~SpriteGrid() {
    // Renderers that outlive the engine must not reach back into it.
    std::vector<SpriteRenderer*> filed = wide_;
    for (auto& [key, cell] : cells_) filed.insert(filed.end(), cell.begin(), cell.end());
    // A sprite over several cells is listed several times; the filedIn_ check passes over the
    // repeats, as unfile clears it.
    for (SpriteRenderer* r : filed) {
        if (r->filedIn_ == this) unfile(*r);
    }
}

SpriteGrid::Cell SpriteGrid::cellOf(Vec2 p) {
    // Floor rather than truncation keeps cells even across zero: x = -1 falls in cell -1, x = 1 in
    // cell 0.
    return {static_cast<int>(std::floor(p.x / cellSize)), static_cast<int>(std::floor(p.y / cellSize))};
}

void SpriteGrid::join(SpriteRenderer& renderer) {
    renderer.stillRevision_ = 0;
    renderer.stillSinceFrame_ = engine_.time().frameCount();
    renderer.movingPlace_.join(moving_, renderer);
}

void SpriteGrid::leave(SpriteRenderer& renderer) {
    if (renderer.filedIn_) renderer.filedIn_->unfile(renderer);
    renderer.movingPlace_.leave();
}

bool SpriteGrid::isFiled(const SpriteRenderer& renderer) const { return renderer.filedIn_ == this && !renderer.filedWide_; }

bool SpriteGrid::isStill(const SpriteRenderer& renderer) const { return renderer.filedIn_ == this; }

void SpriteGrid::file(SpriteRenderer& renderer, const WorldRect& bounds) {
    const Cell low = cellOf(bounds.min);
    const Cell high = cellOf(bounds.max);
    // Bounds from (1, 1) to (17, 9) touch 3 x 2 = 6 cells and are filed in each; (1, 1) to (41,
    // 41) touch 36, over the limit of 16, and go wide.
    const std::int64_t across = static_cast<std::int64_t>(high.x - low.x + 1) * (high.y - low.y + 1);
    renderer.filedWide_ = across > widestCells;
    if (renderer.filedWide_) {
        wide_.push_back(&renderer);
    } else {
        for (int x = low.x; x <= high.x; ++x) {
            for (int y = low.y; y <= high.y; ++y) cells_[key(x, y)].push_back(&renderer);
        }
    }
    // Moving an ancestor moves the sprite, so the whole chain is pinned, and its ids are kept for
    // unfile to release.
    for (GameObject* o = &renderer.gameObject(); o; o = o->parent()) {
        o->transform().pin();
        renderer.pinnedChain_.push_back(o->id());
    }
    renderer.filedIn_ = this;
    renderer.filedBounds_ = bounds;
    renderer.movingPlace_.leave();
}

void SpriteGrid::unfile(SpriteRenderer& renderer) {
    // Uses the bounds from filing time, since the sprite may have moved and its present bounds
    // would name other cells.
    const Cell low = cellOf(renderer.filedBounds_.min);
    const Cell high = cellOf(renderer.filedBounds_.max);
    if (renderer.filedWide_) {
        std::erase(wide_, &renderer);
    } else {
        for (int x = low.x; x <= high.x; ++x) {
            for (int y = low.y; y <= high.y; ++y) {
                auto it = cells_.find(key(x, y));
                if (it == cells_.end()) continue;
                std::erase(it->second, &renderer);
                // Dropping empty cells keeps cells_.size() a count of occupied cells, which
                // forEachOverlapping compares with the view.
                if (it->second.empty()) cells_.erase(it);
            }
        }
    }
    // By id: a parent may already be on its way out.
    for (ObjectId id : renderer.pinnedChain_) {
        if (auto* o = dynamic_cast<GameObject*>(ObjectTable::resolve(id))) o->transform().unpin();
    }
    renderer.pinnedChain_.clear();
    renderer.filedIn_ = nullptr;
    renderer.filedWide_ = false;
}

void SpriteGrid::takeMoves() {
    for (ObjectId id : Transform::takePinnedMoves()) {
        auto* moved = dynamic_cast<GameObject*>(ObjectTable::resolve(id));
        if (!moved) continue;
        std::vector<GameObject*> stack{moved};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
            for (const auto& c : o->components()) {
                auto* r = dynamic_cast<SpriteRenderer*>(c.get());
                if (!r || !r->filedIn_) continue;
                // Back on the list of its own engine's grid, to settle again.
                SpriteGrid& grid = *r->filedIn_;
                // The grid reference had to be taken first, because unfile clears filedIn_.
                grid.unfile(*r);
                grid.join(*r);
            }
        }
    }
}

void SpriteGrid::settle() {
    const std::uint64_t frame = engine_.time().frameCount();
    if (frame == settledAtFrame_) return;
    settledAtFrame_ = frame;
    // From the back: filing one takes it off the list, the last moving into its place.
    for (std::size_t i = moving_.size(); i > 0; --i) {
        auto& r = static_cast<SpriteRenderer&>(moving_.at(i - 1));
        if (r.isDestroying()) continue;
        // A pose last seen to change at frame 100 is filed at frame 130 at the earliest; a change
        // in between restarts the wait.
        const std::uint64_t revision = r.transform().worldRevision();
        if (revision != r.stillRevision_) {
            r.stillRevision_ = revision;
            r.stillSinceFrame_ = frame;
        } else if (frame - r.stillSinceFrame_ >= settleFrames && !onABody(r.gameObject())) {
            file(r, r.worldBounds());
        }
    }
}

void SpriteGrid::forEachOverlapping(const WorldRect& view, const std::function<void(SpriteRenderer&)>& fn) {
    // Moves first, so a displaced sprite is tested at its new place. fn must not make sprites join
    // or leave, as the containers are being walked.
    takeMoves();
    settle();
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        auto& r = static_cast<SpriteRenderer&>(moving_.at(i));
        if (!r.isDestroying() && r.worldBounds().overlaps(view)) fn(r);
    }
    for (SpriteRenderer* r : wide_) {
        if (!r->isDestroying() && r->worldBounds().overlaps(view)) fn(*r);
    }
    // A new number for each look-up makes old stamps stale without clearing them, so a sprite in
    // four cells is reported once.
    ++lookup_;
    auto visit = [&](const std::vector<SpriteRenderer*>& cell) {
        for (SpriteRenderer* r : cell) {
            if (r->lookupStamp_ == lookup_) continue;
            r->lookupStamp_ = lookup_;
            if (!r->isDestroying() && r->worldBounds().overlaps(view)) fn(*r);
        }
    };
    const Cell low = cellOf(view.min);
    const Cell high = cellOf(view.max);
    // A view from (0, 0) to (100, 50) spans 13 x 7 = 91 cells; with only 40 occupied, walking
    // those is shorter, and the overlap test in visit keeps the result the same.
    const double across = (static_cast<double>(high.x) - low.x + 1) * (static_cast<double>(high.y) - low.y + 1);
    if (across > static_cast<double>(cells_.size())) {
        // A view wider than the filed ground: every filed cell.
        for (const auto& [k, cell] : cells_) visit(cell);
        return;
    }
    for (int x = low.x; x <= high.x; ++x) {
        for (int y = low.y; y <= high.y; ++y) {
            if (auto it = cells_.find(key(x, y)); it != cells_.end()) visit(it->second);
        }
    }
}

}  // namespace engine
