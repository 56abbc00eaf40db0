#pragma once

// The physics service over Bullet. Colliders, rigid bodies and movers register with it;
// it steps once per fixed step, after the fixedUpdate calls, then reports zone entries
// and exits.

#include <memory>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace mw {

class Rigidbody;

class PhysicsWorld : public Subsystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask = ~0,
                 bool hitTriggers = false);

    struct SweepHit {
        float fraction = 1;  // of the way from `from` to `to`
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
        Collider* collider = nullptr;
    };
    // An upright capsule (radius, end-to-end height) swept from `from` to `to` (its centre)
    // against solid colliders, ignoring those on `ignore`.
    bool sweepCapsule(const GameObject* ignore, Vec3 from, Vec3 to, float radius, float height,
                      SweepHit& hit);

    void syncTransforms();

    // ---- used by the physics components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    // Re-reads one collider's pose and shape now.
    void refresh(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void refresh(Rigidbody& rb);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mw
