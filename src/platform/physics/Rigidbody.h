#pragma once

// A simulated body. Its shape is the solid colliders on the same object; the simulated
// pose is written to the transform after each step, and a transform set from code moves
// (teleports) the body. A kinematic body follows its transform and pushes others.

#include "platform/core/Object.h"

class btRigidBody;

namespace mw {

MW_ENUM(ForceMode, Force, Impulse, VelocityChange, Acceleration)
MW_ENUM(RigidbodyConstraints, None, FreezeAll)

class Rigidbody : public Component {
    MW_COMPONENT(Rigidbody)
  public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World axes, units per second; angular in radians per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    void setKinematic(bool kinematic);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    btRigidBody* body_ = nullptr;
    // Held while the body is not simulated.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
};

}  // namespace mw
