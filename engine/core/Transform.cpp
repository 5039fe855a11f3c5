#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
    GameObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++revision_;
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    ++revision_;
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    ++revision_;
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() + localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    if (!parent) return localScale_;
    Vec3 p = parent->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::setPosition(Vec3 p) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(float degrees) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent ? degrees - parent->rotation() : degrees);
}

Vec2 Transform::up() const { return engine::rotate(Vec2{0, 1}, rotation()); }
Vec2 Transform::right() const { return engine::rotate(Vec2{1, 0}, rotation()); }

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 s = lossyScale();
    Vec2 r = engine::rotate(Vec2{local.x * s.x, local.y * s.y}, rotation());
    Vec3 origin = position();
    return {origin.x + r.x, origin.y + r.y, origin.z + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 origin = position();
    Vec2 r = engine::rotate(Vec2{world.x - origin.x, world.y - origin.y}, -rotation());
    Vec3 s = lossyScale();
    // A zero scale has no inverse; keep the point finite rather than divide by zero.
    float sx = s.x != 0 ? s.x : 1;
    float sy = s.y != 0 ? s.y : 1;
    return {r.x / sx, r.y / sy, world.z - origin.z};
}

}  // namespace engine
