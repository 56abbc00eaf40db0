/*
 * Ties colliders to the physics world: enabling one registers it, disabling removes it, and
 * setting a field by name refreshes its shape and pose at once.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace mw {

void Collider::describe(Describe<Collider>& d) {
    describeCommon(d);
}

void Collider::onEnable() {
    world().service<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    // The world may have no physics to remove from, hence the null check.
    if (auto* pw = world().subsystem<PhysicsWorld>()) pw->removeCollider(*this);
}

void Collider::onFieldSet(std::string_view) {
    // A disabled collider is not registered; onEnable() reads its fields afresh when it comes
    // back.
    if (!isActiveAndEnabled()) return;
    if (auto* pw = world().subsystem<PhysicsWorld>()) pw->refresh(*this);
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size);
}
MW_REGISTER(BoxCollider)

void SphereCollider::describe(Describe<SphereCollider>& d) {
    describeCommon(d);
    d.field("radius", &SphereCollider::radius);
}
MW_REGISTER(SphereCollider)

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    describeCommon(d);
    d.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}
MW_REGISTER(CapsuleCollider)

}  // namespace mw
