#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace mw {

// The demo scene's gull: walks while its joystick is pushed, and the Fly control (or the
// "Fire1" key) takes it up into a hover and back down, with the flight layer in step.
class DemoSeagull : public Component {
    MW_COMPONENT(DemoSeagull)
  public:
    float flightHeight = 1.5f;
    float climbSpeed = 2.0f;

    void ToggleFly();
    void start() override;
    void update() override;
    bool flying() const { return flying_; }

  private:
    Ref<Animator> animator_;
    bool flying_ = false;
    float ground_ = 0;
    Vec3 last_{0.0f};
};

}  // namespace mw
