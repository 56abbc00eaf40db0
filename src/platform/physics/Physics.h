#pragma once

// Game-facing queries on the running world's physics.

#include "platform/core/Math.h"

namespace mw {

class Collider;
class GameObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
};

struct Physics {
    // First hit along the ray within maxDistance on the layers in layerMask (bit n = layer n).
    // Rays do not see colliders they start inside.
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask = ~0,
                        bool hitTriggers = false);
    static Vec3 gravity();
    static void setGravity(Vec3 g);
    // Pushes every collider's transform to the physics world now (queries do this themselves).
    static void syncTransforms();
};

}  // namespace mw
