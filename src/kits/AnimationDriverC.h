#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace mw {

// The older character kit's animation driver: sets the animator's "run" while the
// object moves over the ground faster than a threshold.
class AnimationDriverC : public Component {
    MW_COMPONENT(AnimationDriverC)
  public:
    Ref<Animator> animator;     // this object's own when not set
    float runThreshold = 0.5f;  // units per second

    void start() override;
    void lateUpdate() override;
    float groundSpeed() const { return speed_; }

  private:
    Vec3 last_{0.0f};
    float speed_ = 0;
};

}  // namespace mw
