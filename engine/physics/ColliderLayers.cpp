#include "engine/physics/ColliderLayers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

const std::vector<Collider2D*>* ColliderLayers::inMask(unsigned mask, std::size_t most, const std::vector<PhysicsBody*>& bodies) {
    if (stale_ || builtAtLayerChange_ != GameObject::layerChanges()) rebuild(bodies);
    std::size_t count = 0;
    for (std::size_t layer = 0; layer < layers; ++layer) {
        if (mask & (1u << layer)) count += byLayer_[layer].size();
    }
    if (count > most) return nullptr;
    found_.clear();
    for (std::size_t layer = 0; layer < layers; ++layer) {
        if (mask & (1u << layer)) found_.insert(found_.end(), byLayer_[layer].begin(), byLayer_[layer].end());
    }
    return &found_;
}

void ColliderLayers::rebuild(const std::vector<PhysicsBody*>& bodies) {
    for (auto& list : byLayer_) list.clear();
    for (const PhysicsBody* body : bodies) {
        for (Collider2D* collider : body->colliders()) {
            const int layer = collider->gameObject().layer();
            if (layer >= 0 && layer < static_cast<int>(layers)) byLayer_[layer].push_back(collider);
        }
    }
    stale_ = false;
    builtAtLayerChange_ = GameObject::layerChanges();
}

}  // namespace engine
