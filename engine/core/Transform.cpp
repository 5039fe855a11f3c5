/*
 * Composes world values from the parents on demand and keeps them until something they were built
 * from changes. The local setters store a value and bump revision_; the next world() call compares
 * that and the parent's composition number with those it last used. The world setters convert into
 * the parent's space and go through the local ones, so revisions and pinned moves are handled
 * there. Ids of moved pinned objects gather in one list for the process until takePinnedMoves
 * empties it.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Shared by all transforms, so two parents never carry the same number and a change of parent
// alone makes a child compose again.
std::uint64_t compositions = 0;
}  // namespace

const Transform* Transform::parentTransform() const {
    GameObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

const Transform::World& Transform::world() const {
    const Transform* parent = parentTransform();
    // Asking the parent first brings the whole chain above up to date, so its one number stands
    // for every ancestor.
    const World* above = parent ? &parent->world() : nullptr;
    const std::uint64_t from = above ? above->revision : 0;
    // The test for 0 is needed: a new transform without a parent matches on both other counts
    // before it was ever composed.
    if (world_.revision != 0 && composedAtRevision_ == revision_ && composedFromParent_ == from) return world_;
    const float turnedBefore = world_.rotation;
    // The same arithmetic as composing through every parent on each request.
    if (above) {
        const Vec3 s = above->scale;
        // Scale, then turn, then move: under an unturned parent at x 100 with scale 2, local x 10
        // lands at 120.
        const Vec2 r = above->turn(Vec2{localPosition_.x * s.x, localPosition_.y * s.y});
        world_.position = {above->position.x + r.x, above->position.y + r.y, above->position.z + localPosition_.z};
        world_.rotation = above->rotation + localRotation_;
        world_.scale = {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    // Most moves do not turn: the cosine and sine kept are still the rotation's
    // (and those of the 0 never composed), down to the sign of a zero.
    if (world_.rotation != turnedBefore || std::signbit(world_.rotation) != std::signbit(turnedBefore)) world_.turn = Turn(world_.rotation);
    world_.revision = ++compositions;
    composedAtRevision_ = revision_;
    composedFromParent_ = from;
    return world_;
}

namespace {
std::vector<ObjectId>& pinnedMoves() {
    static std::vector<ObjectId> moves;
    return moves;
}
}  // namespace

void Transform::notePinnedMove() {
    if (moveNoted_) return;
    moveNoted_ = true;
    pinnedMoves().push_back(owner_.id());
}

std::vector<ObjectId> Transform::takePinnedMoves() {
    std::vector<ObjectId> taken;
    taken.swap(pinnedMoves());
    for (ObjectId id : taken) {
        // Clearing the flag lets the next change be noted again. An id that no longer resolves is
        // skipped here but still returned.
        if (auto* o = dynamic_cast<GameObject*>(ObjectTable::resolve(id))) o->transform().moveNoted_ = false;
    }
    return taken;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++revision_;
    if (pinned_ > 0) notePinnedMove();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    ++revision_;
    if (pinned_ > 0) notePinnedMove();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    ++revision_;
    if (pinned_ > 0) notePinnedMove();
}

Vec3 Transform::position() const { return world().position; }

float Transform::rotation() const { return world().rotation; }

Vec3 Transform::lossyScale() const { return world().scale; }

void Transform::setPosition(Vec3 p) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(float degrees) {
    const Transform* parent = parentTransform();
    // With the parent at 90, asking for 30 stores -60; angles are not wrapped.
    setLocalRotation(parent ? degrees - parent->rotation() : degrees);
}

Vec2 Transform::up() const {
    const World& w = world();
    return w.turn(Vec2{0, 1});
}

Vec2 Transform::right() const {
    const World& w = world();
    return w.turn(Vec2{1, 0});
}

Turn Transform::turn() const { return world().turn; }

Vec3 Transform::transformPoint(Vec3 local) const {
    const World& w = world();
    const Vec2 r = w.turn(Vec2{local.x * w.scale.x, local.y * w.scale.y});
    return {w.position.x + r.x, w.position.y + r.y, w.position.z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 origin = position();
    // Undoes transformPoint in reverse order: move, turn, scale. z is only shifted in both, never
    // scaled.
    Vec2 r = engine::rotate(Vec2{world.x - origin.x, world.y - origin.y}, -rotation());
    Vec3 s = lossyScale();
    // A zero scale has no inverse; keep the point finite rather than divide by zero.
    float sx = s.x != 0 ? s.x : 1;
    float sy = s.y != 0 ? s.y : 1;
    return {r.x / sx, r.y / sy, world.z - origin.z};
}

}  // namespace engine
