#pragma once

// Our vectors and quaternions to Bullet's and back; for the physics layer's .cpp files only.

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace mw::bt {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace mw::bt
