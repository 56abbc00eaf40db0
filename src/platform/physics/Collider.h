#pragma once

// Colliders: the shapes objects have in the physics world. A collider takes part while it
// acts (enabled on an active object) and follows its object's transform every physics step.

#include "platform/core/Object.h"

namespace mw {

// The shape a collider asks for, in its object's local units (before scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1.0f};      // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end, along local y
};

class Collider : public Component {
    MW_COMPONENT(Collider)
  public:
    bool isTrigger = false;
    Vec3 center{0.0f};

    virtual ColliderShape shape() const = 0;
    // A mover's capsule stays upright and always blocks, whatever isTrigger says.
    virtual bool isMover() const { return false; }
    bool actsAsTrigger() const { return isTrigger && !isMover(); }

    void onEnable() override;
    void onDisable() override;
    // A field set by name (scripts, tools) reshapes the collider at once.
    void onFieldSet(std::string_view field) override;

  protected:
    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }
};

class BoxCollider : public Collider {
    MW_COMPONENT(BoxCollider)
  public:
    Vec3 size{1.0f};
    ColliderShape shape() const override { return {ColliderShape::Kind::Box, size, 0.0f, 0.0f}; }
};

class SphereCollider : public Collider {
    MW_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;
    ColliderShape shape() const override { return {ColliderShape::Kind::Sphere, Vec3(0.0f), radius, 0.0f}; }
};

// Along local y; height is end to end.
class CapsuleCollider : public Collider {
    MW_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;
    ColliderShape shape() const override {
        return {ColliderShape::Kind::Capsule, Vec3(0.0f), radius, height};
    }
};

// What a character mover ran into during a move.
struct ControllerHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 moveDirection{0.0f};
    float moveLength = 0;  // distance travelled in the move until this hit
};

}  // namespace mw
