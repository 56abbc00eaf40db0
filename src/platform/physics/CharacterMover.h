#pragma once

// A kinematic, upright capsule moved by code: collide-and-slide against solid colliders,
// steps up small ledges, and is itself a solid collider for others (it enters zones).

#include "platform/physics/Collider.h"

namespace mw {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags f) {
    return (flags & f) != CollisionFlags::None;
}

class CharacterMover : public Collider, public Mover {
    MW_COMPONENT(CharacterMover)
  public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end
    float stepOffset = 0.3f;
    float slopeLimit = 45;  // degrees
    // The capsule keeps this gap to what it touches, so resting contact is seen every move.
    float skinWidth = 0.08f;

    // Moves by `motion` (world units), sliding along what it hits; calls
    // onControllerColliderHit on this object's components for each hit.
    CollisionFlags move(Vec3 motion);
    void moveBy(Vec3 motion) override { move(motion); }
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last move over the frame's deltaTime.
    Vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override {
        return {ColliderShape::Kind::Capsule, Vec3(0.0f), radius, height};
    }
    bool isMover() const override { return true; }

  private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_{0.0f};
};

}  // namespace mw
