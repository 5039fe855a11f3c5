/*
 * Answers which colliders lie on a mask's layers, with two stages of cache. rebuild() sorts the
 * bodies' colliders by layer, and gather() joins the lists of one mask into the answer that
 * inMask() hands out. A rebuild also drops that answer, since it may name colliders that have
 * gone.
 */
#include "engine/physics/ColliderLayers.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

const std::vector<Collider2D*>* ColliderLayers::inMask(unsigned mask, std::size_t most, const std::vector<PhysicsBody*>& bodies) {
    if (stale_ || builtAtLayerChange_ != GameObject::layerChanges()) rebuild(bodies);
    // A crowd asks the same over and over: the answer stands until something changes.
    if (!foundValid_ || foundMask_ != mask || foundMost_ != most) gather(mask, most);
    // The pointer leads into the cache, so a later query may change what it shows.
    return tooMany_ ? nullptr : &found_;
}

void ColliderLayers::gather(unsigned mask, std::size_t most) {
    foundMask_ = mask;
    foundMost_ = most;
    foundValid_ = true;
    found_.clear();
    std::size_t count = 0;
    // Each turn clears the lowest set bit: mask 0b10100 visits layers 2 and 4. Counting first
    // spares copying lists that turn out too long.
    for (unsigned rest = mask; rest != 0; rest &= rest - 1) count += byLayer_[std::countr_zero(rest)].size();
    tooMany_ = count > most;
    if (tooMany_) return;
    for (unsigned rest = mask; rest != 0; rest &= rest - 1) {
        const std::vector<Collider2D*>& layer = byLayer_[std::countr_zero(rest)];
        found_.insert(found_.end(), layer.begin(), layer.end());
    }
}

void ColliderLayers::rebuild(const std::vector<PhysicsBody*>& bodies) {
    for (auto& list : byLayer_) list.clear();
    for (const PhysicsBody* body : bodies) {
        for (Collider2D* collider : body->colliders()) {
            const int layer = collider->gameObject().layer();
            // A layer outside 0 to 31 has no mask bit, so no query finds its colliders.
            if (layer >= 0 && layer < static_cast<int>(layers)) byLayer_[layer].push_back(collider);
        }
    }
    stale_ = false;
    foundValid_ = false;
    builtAtLayerChange_ = GameObject::layerChanges();
}

}  // namespace engine
