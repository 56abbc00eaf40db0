#pragma once

#include "platform/core/Object.h"

namespace mw {

// The walk loop while the gull walks on the ground: starts when it moves faster than
// `threshold` and stops when it halts or takes off. The flight loop is the flight's own.
class WalkSounds : public Component {
    MW_COMPONENT(WalkSounds)
  public:
    float threshold = 0.5f;  // units per second over the ground

    void lateUpdate() override;
    void onDisable() override;

  private:
    bool walking_ = false;
    Vec3 last_{0.0f};
    bool seen_ = false;
};

}  // namespace mw
