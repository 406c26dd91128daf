#pragma once
// BodyShape3D: a compound of boxes and the boxes it holds. Internal to physics3d.

#include "engine/physics3d/Pose3D.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace gild {

struct BodyShape3D {
    btCompoundShape compound{false};
    std::vector<std::unique_ptr<btBoxShape>> boxes;

    /// Adds a box of `size` centred on `center` in a collider's node placed at `frame`.
    void AddBox(const Frame3D& frame, Vec3 center, Vec3 size);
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
