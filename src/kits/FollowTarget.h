#pragma once

#include "platform/core/World.h"

namespace mw {

// Keeps this object at a fixed world offset from a target, after the target has moved.
class FollowTarget : public Component {
    MW_COMPONENT(FollowTarget)
  public:
    Ref<GameObject> target;
    Vec3 offset{0.0f};
    bool keepOffsetAtStart = false;  // take the offset from where both stand when first run

    void start() override;
    void lateUpdate() override;
};

}  // namespace mw
