/*
 * Adds the component to the physics service while it is enabled and passes velocity, force and
 * torque calls on to Bullet. The motion methods branch on body_, which nothing here assigns: when
 * it is set, Bullet holds the velocities, and when it is null, velocity_ and angularVelocity_
 * stand in.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace mw {

using bt::toBt;
using bt::toVec;

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("constraints", &Rigidbody::constraints)
        .op("SetKinematic", &Rigidbody::setKinematic);
}
MW_REGISTER(Rigidbody)

void Rigidbody::onEnable() {
    world().service<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    // A world without the physics service gives null here, and then there is nothing to leave.
    if (auto* pw = world().subsystem<PhysicsWorld>()) pw->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return body_ ? toVec(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!body_) {
        velocity_ = v;
        return;
    }
    body_->setLinearVelocity(toBt(v));
    // Bullet puts resting bodies to sleep and setting a velocity does not wake them, so without
    // this call a sleeping body would stay put.
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? toVec(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(toBt(w));
    body_->activate(true);
}

// Forces need a simulated body; a body that is not simulated only keeps velocity changes.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!body_) {
        // An impulse of 10 on a mass of 2 adds 5 to the velocity. The floor of 1e-4 keeps a zero
        // mass from dividing by zero.
        if (mode == ForceMode::Impulse) velocity_ += force / std::max(mass, 1e-4f);
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        return;
    }
    if (isKinematic) return;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass when it steps, so multiplying by it here
            // cancels out and leaves the plain acceleration.
            body_->applyCentralForce(f * body_->getMass());
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses the linear factor that Bullet applies to forces and
            // impulses, so it is applied here to keep locked axes still.
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!body_) {
        if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
        return;
    }
    if (isKinematic) return;
    btVector3 t = toBt(torque);
    // Acceleration and VelocityChange turn every body alike, whatever its inertia.
    btMatrix3x3 inertia = body_->getInvInertiaTensorWorld();
    // A zero determinant means the body cannot turn about some axis; the tensor then has no
    // inverse and Acceleration is ignored.
    bool invertible = inertia.determinant() != 0;
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the inertia itself, which Bullet's own
            // multiplication by the inverse then cancels.
            if (invertible) body_->applyTorque(inertia.inverse() * t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!body_ || isKinematic) {
        addForce(force, mode);
        return;
    }
    btVector3 f = toBt(force);
    // Bullet wants an offset from the centre of mass, not a world point: position x 3 with the
    // centre at x 1 gives 2.
    btVector3 rel = toBt(position) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * body_->getMass(), rel);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body_->applyImpulse(f * body_->getMass(), rel);
            break;
    }
    body_->activate(true);
}

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    // The flag is set first, so the refresh already finds the new value.
    if (auto* pw = world().subsystem<PhysicsWorld>()) pw->refresh(*this);
}

}  // namespace mw
