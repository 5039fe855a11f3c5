#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale of an object, relative to its
// parent. World values are composed from the parents on request and kept
// until this transform or one above it changes.
class Transform {
public:
    // What scene files may give, and what the physics takes from the world
    // values at run time. Beyond a million units a float no longer resolves
    // the physics' contact slop, beyond ten million degrees a degree.
    static constexpr NumberRange positionRange{-1e6f, 1e6f};
    static constexpr NumberRange rotationRange{-1e7f, 1e7f};
    static constexpr NumberRange scaleRange{-1e4f, 1e4f};

    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;  // world rotation about z, degrees
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(float degrees);
    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

    // The object's local axes in world space; "up" is the facing direction.
    Vec2 up() const;
    Vec2 right() const;
    // The world rotation as a turn, kept from composing.
    Turn turn() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Bumped by every change of this transform; a parent's change is not
    // counted here, so users that care compare world values instead.
    unsigned revision() const { return revision_; }
    // Changes whenever the world values may have: for caches of what is
    // computed from them (a sprite's bounds).
    std::uint64_t worldRevision() const { return world().revision; }

    // Whatever files things by where they stand (the still sprites' grid)
    // pins the transforms their place depends on: their own and every parent's.
    // A change of a pinned transform is written down, to be taken by them.
    void pin() { ++pinned_; }
    void unpin() {
        if (pinned_ > 0) --pinned_;
    }
    bool pinned() const { return pinned_ > 0; }
    // Also for a change no setter makes: a new parent.
    void notePinnedMove();
    // The objects whose pinned transform changed since the last take, each once.
    static std::vector<ObjectId> takePinnedMoves();

private:
    struct World {
        Vec3 position;
        float rotation = 0;
        Vec3 scale;
        Turn turn{0};                // by the rotation, its cosine and sine worked out once
        std::uint64_t revision = 0;  // unique to each composition; 0: never composed
    };

    const Transform* parentTransform() const;
    // The world values, composed again only when this transform changed or
    // the parent's world values were composed again since.
    const World& world() const;

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned revision_ = 0;
    unsigned pinned_ = 0;
    bool moveNoted_ = false;  // written down and not yet taken
    mutable World world_;
    mutable std::uint64_t composedFromParent_ = 0;
    mutable unsigned composedAtRevision_ = 0;
};

}  // namespace engine
