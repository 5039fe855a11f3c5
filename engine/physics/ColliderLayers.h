#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class PhysicsBody;

// The colliders of a world by layer, for rays after layers that hold only a
// few of them (soldiers looking for the player and his friends): testing
// those few beats walking the tree past everyone else. Rebuilt on the first
// query after a body or collider came or went or any object changed layer;
// the last answer is kept until then.
class ColliderLayers {
public:
    static constexpr std::size_t layers = 32;  // as many as a query mask has bits

    void changed() { stale_ = true; }
    // The colliders on the mask's layers, or null when there are more than `most`.
    const std::vector<Collider2D*>* inMask(unsigned mask, std::size_t most, const std::vector<PhysicsBody*>& bodies);

private:
    void rebuild(const std::vector<PhysicsBody*>& bodies);
    void gather(unsigned mask, std::size_t most);

    std::vector<Collider2D*> byLayer_[layers];
    // The last answer, while foundValid_: the colliders on foundMask_'s layers, unless more than foundMost_.
    std::vector<Collider2D*> found_;
    unsigned foundMask_ = 0;
    std::size_t foundMost_ = 0;
    bool tooMany_ = false;
    bool foundValid_ = false;
    bool stale_ = true;
    std::uint64_t builtAtLayerChange_ = 0;
};

}  // namespace engine
