#pragma once

#include "platform/core/Object.h"

namespace mw {

// The thrown frisbee: one push on the frame after Hit, frozen where it is 2.32 s later.
class FrisbeeWorking : public Component {
    MW_COMPONENT(FrisbeeWorking)
  public:
    static constexpr float kFlight = 2.32f;

    float ThrowForceinX = 1;
    float ThrowForceinY = 1;
    float ThrowForceinZ = 50;
    bool allow = false;
    Ref<GameObject> Target;
    Vec3 Direction{0.0f};

    void update() override;
    void Hit();

  private:
    Routine StopAllow();
};

}  // namespace mw
