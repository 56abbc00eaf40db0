#pragma once

#include "platform/core/Object.h"

namespace mw {

// A driven vehicle's solid body: the driving stick moves it through here, and walls, trees
// and parked things stop it instead of letting it pass through. The body is swept as two
// upright capsules, at the nose and at the tail, lifted clear of the road and its kerbs.
class VehicleBody : public Component, public Mover {
    MW_COMPONENT(VehicleBody)
  public:
    float length = 4.0f;  // nose to tail
    float radius = 0.9f;  // half the width
    float height = 1.4f;  // of each capsule
    float lift = 0.35f;   // the capsules' lowest point above the vehicle's origin

    int blocked = 0;  // run-time: moves cut short by something solid

    void moveBy(Vec3 motion) override;
};

}  // namespace mw
