#pragma once
// BodyShape3D: a compound of boxes and the boxes it holds. Internal to physics3d.

#include "engine/physics3d/Pose3D.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace gild {

struct BodyShape3D {
    btCompoundShape compound{false};
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<uint32_t> ids; // the collider of each child shape, by child index

    /// The compound knows its BodyShape3D (its user pointer), so a contact point's child
    /// index leads back to the collider.
    BodyShape3D() { compound.setUserPointer(this); }
    BodyShape3D(const BodyShape3D&) = delete;
    BodyShape3D& operator=(const BodyShape3D&) = delete;

    /// Adds collider `id`'s box of `size` centred on `center` in its node placed at `frame`.
    void AddBox(const Frame3D& frame, Vec3 center, Vec3 size, uint32_t id);
    /// The collider of child `index` of the shape of `object`; 0 when there is none.
    static uint32_t ColliderAt(const btCollisionObject& object, int index);
};

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose3D& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}

} // namespace gild
